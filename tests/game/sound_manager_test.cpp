/*
 * Drives SoundManager against a silent Null audio output, with WAV files written to a temporary
 * folder and table rows made by hand, so each test controls clip lengths, volumes and priorities
 * exactly. Time moves only when a test runs engine frames, which lets fades, delays and clip ends
 * be checked at chosen moments. Tests add their rows, then get the manager, then send requests and
 * look at its channels, clip pool and fade mode. Sound settings, tables and the asset root are
 * global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "audio/sound_manager.h"
#include "config/data_manager.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/temp_dir.h"
#include "progress/player_data.h"

using namespace ricochet;

namespace {

// A silent-but-nonzero mono 8 kHz WAV file of `seconds`.
void WriteWav(const std::filesystem::path& file, float seconds) {
  // At 8000 frames a second, 0.1 s gives 800 frames, or 1600 bytes of 16-bit samples.
  const uint32_t frames = static_cast<uint32_t>(seconds * 8000);
  std::vector<uint8_t> out;
  // WAV numbers are little-endian; shifting the bytes out lowest first gives that on any host.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { out.push_back(static_cast<uint8_t>(v)); out.push_back(static_cast<uint8_t>(v >> 8)); };
  auto tag = [&](const char* s) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i])); };
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36, plus the samples.
  tag("RIFF"); u32(36 + frames * 2); tag("WAVE");
  // PCM, one channel, 8000 frames a second, 16000 bytes a second, 2 bytes a frame, 16 bits a
  // sample.
  tag("fmt "); u32(16); u16(1); u16(1); u32(8000); u32(16000); u16(2); u16(16);
  tag("data"); u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(i % 64 * 100));
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    WriteWav(root_ / "Sound/Test/two_seconds.wav", 2.0f);
    WriteWav(root_ / "Sound/Test/five_seconds.wav", 5.0f);
    WriteWav(root_ / "Sound/Test/tenth.wav", 0.1f);
    WriteWav(root_ / "Sound/Test/track_a.wav", 10.0f);
    WriteWav(root_ / "Sound/Test/track_b.wav", 10.0f);
    // Kept so that the destructor can hand later tests the asset root they expect, not a deleted
    // temporary folder.
    previousRoot_ = engine::Resources::AssetRoot();
    engine::Resources::SetAssetRoot(root_);
    DataManager::Clear();
    SoundManager::ResetSettings();
    engine::AudioListener::SetVolume(1.0f);
    engine.AddModule(engine::AudioModule::Create(engine::AudioOutput::Null));
    Row(1, "track_a", [&](SoundData& r) { r.Volume = 0.8f; r.IsLoop = 1; });
    Row(2, "track_b", [&](SoundData& r) { r.Volume = 0.5f; r.IsLoop = 1; });
  }
  ~SoundManagerTest() override {
    DataManager::Clear();
    SoundManager::ResetSettings();
    engine::Resources::SetAssetRoot(previousRoot_);
  }

  // Adds or replaces the row for an id. The edit runs first, so it can set volume, priority and
  // the like but cannot change the ID, name or path; what it leaves alone keeps the SoundData
  // defaults.
  void Row(int id, const std::string& name, const std::function<void(SoundData&)>& edit = {}) {
    SoundData row;
    if (edit) edit(row);
    row.ID = id;
    row.Name = name;
    row.FullPathName = "Sound/Test";
    DataManager::mSoundDataDic[id] = row;
  }
  // Creates the manager once and runs one frame so it has started before any request. playerData
  // is set ahead of that frame because the manager applies the sound switch there; on later calls
  // the argument is ignored.
  SoundManager* Manager(PlayerData* playerData = nullptr) {
    if (manager_ == nullptr) {
      manager_ = engine::GameObject::Create("GameManager")->AddComponent<SoundManager>();
      manager_->playerData = playerData;
      engine.Frame(1.0f / 60);  // its first frame
    }
    return manager_;
  }
  // Effect channels playing sound `id`.
  int Playing(int id) {
    int count = 0;
    // Both checks are needed: a channel can still carry the id of a sound that has ended.
    for (const auto& channel : Manager()->sfxChannels()) {
      if (channel.m_audioID == id && channel.m_AudioSource->isPlaying()) ++count;
    }
    return count;
  }
  engine::AudioSource* Music() { return Manager()->bgChannel().m_AudioSource.Get(); }

  engine::Engine engine;
  testing_support::TempDir temp_;
  // Refers into temp_, so it must be declared after it.
  const std::filesystem::path& root_ = temp_.Path();
  std::filesystem::path previousRoot_;
  SoundManager* manager_ = nullptr;
};

TEST_F(SoundManagerTest, CopyLimitKeepsAPlayingSoundAndAllowsAsManyCopiesAsTheRowSays) {
  Row(10, "two_seconds", [&](SoundData& r) { r.CurMaxPlayingCount = 1; });
  Row(11, "two_seconds", [&](SoundData& r) { r.CurMaxPlayingCount = 2; });
  SoundManager* sound = Manager();
  sound->PlaySoundEffect(10);
  engine.RunFor(1.0f);
  sound->PlaySoundEffect(10);  // still playing: not restarted, no second copy
  EXPECT_EQ(Playing(10), 1);
  // 1.0 + 1.05 = 2.05 s after the first request, just past the two-second clip. Had the second
  // request restarted it, it would play until 3.0 s.
  engine.RunFor(1.05f);
  EXPECT_EQ(Playing(10), 0);  // ended two seconds after the first request

  sound->PlaySoundEffect(11);
  sound->PlaySoundEffect(11);
  sound->PlaySoundEffect(11);
  EXPECT_EQ(Playing(11), 2);
}

TEST_F(SoundManagerTest, WithEveryChannelBusyAtEqualPriorityANewEffectTakesChannelZero) {
  // No frames run in this test, so these clips keep their channels busy until the extra request
  // comes.
  for (int i = 0; i < SoundManager::m_SFXChannelsCount; ++i) Row(1000 + i, "five_seconds");
  Row(2000, "two_seconds");
  SoundManager* sound = Manager();
  for (int i = 0; i < SoundManager::m_SFXChannelsCount; ++i) sound->PlaySoundEffect(1000 + i);
  for (int i = 0; i < SoundManager::m_SFXChannelsCount; ++i) ASSERT_EQ(Playing(1000 + i), 1);
  sound->PlaySoundEffect(2000);
  EXPECT_EQ(sound->sfxChannels()[0].m_audioID, 2000);
  EXPECT_EQ(Playing(2000), 1);
  EXPECT_EQ(Playing(1000), 0);
  EXPECT_EQ(Playing(1001), 1);
}

TEST_F(SoundManagerTest, TheLeastImportantBusyChannelIsCutOffFirst) {
  for (int i = 0; i < SoundManager::m_SFXChannelsCount; ++i) {
    // A larger number means less important: channel 7 at 200 gives way to the new sound at 32,
    // while those at 128 play on.
    Row(1000 + i, "five_seconds", [&](SoundData& r) { r.Priority = i == 7 ? 200 : 128; });
  }
  Row(2000, "two_seconds", [&](SoundData& r) { r.Priority = 32; });
  SoundManager* sound = Manager();
  for (int i = 0; i < SoundManager::m_SFXChannelsCount; ++i) sound->PlaySoundEffect(1000 + i);
  sound->PlaySoundEffect(2000);
  EXPECT_EQ(sound->sfxChannels()[7].m_audioID, 2000);
  EXPECT_EQ(Playing(1000), 1);
}

TEST_F(SoundManagerTest, ARecentlyRequestedClipSurvivesEviction) {
  const int held = SoundManager::m_SFXChannelsCount + 1;  // evicting starts above 30
  // One row more than the loop below requests; the last one is kept to force an eviction.
  for (int i = 0; i <= held; ++i) Row(1000 + i, "tenth");
  SoundManager* sound = Manager();
  // The clips last 0.1 s, about six frames, so channels come free again while their clips stay in
  // the pool.
  for (int i = 0; i < held; ++i) {
    sound->PlaySoundEffect(1000 + i);
    engine.Frame(1.0f / 60);
  }
  EXPECT_EQ(sound->clipPools().Count(), static_cast<size_t>(held));
  // This leaves 1001 as the least recently requested clip, so it goes when the extra one is loaded
  // and the count stays the same.
  sound->PlaySoundEffect(1000);  // marks the oldest as recently used
  engine.Frame(1.0f / 60);
  sound->PlaySoundEffect(1000 + held);
  EXPECT_TRUE(sound->clipPools().Contains(1000));
  EXPECT_FALSE(sound->clipPools().Contains(1001));
  EXPECT_TRUE(sound->clipPools().Contains(1000 + held));
  EXPECT_EQ(sound->clipPools().Count(), static_cast<size_t>(held));
}

TEST_F(SoundManagerTest, EffectVolumeAndDelayComeFromTheRow) {
  Row(20, "two_seconds", [&](SoundData& r) { r.Volume = 0.5f; });
  Row(21, "two_seconds", [&](SoundData& r) { r.Delay = 0.3f; });
  SoundManager* sound = Manager();
  SoundManager::sfxVolume(0.5f);
  engine::AudioSource* played = nullptr;
  // The callback has run by the time the call returns, so played can be checked without a frame.
  sound->PlaySoundEffect(20, 0.8f, [&](engine::AudioSource* source) { played = source; });
  ASSERT_NE(played, nullptr);
  // Row volume, call volume and global volume multiply: 0.5 * 0.8 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(played->volume(), 0.5f * 0.8f * 0.5f);

  sound->PlaySoundEffect(21);
  // 0.25 s is still inside the 0.3 s delay; the next run brings it to 0.35 s.
  engine.RunFor(0.25f);
  EXPECT_EQ(Playing(21), 0);
  engine.RunFor(0.1f);
  EXPECT_EQ(Playing(21), 1);
}

TEST_F(SoundManagerTest, EffectsOffOrASilentListenerPlayNothingButLetPlayingEffectsFinish) {
  Row(30, "two_seconds");
  Row(31, "two_seconds");
  SoundManager* sound = Manager();
  sound->PlaySoundEffect(30);
  SoundManager::EnableSFX(false);
  sound->PlaySoundEffect(31);
  EXPECT_EQ(Playing(30), 1);
  EXPECT_EQ(Playing(31), 0);
  SoundManager::EnableSFX(true);
  engine::AudioListener::SetVolume(0.0f);
  sound->PlaySoundEffect(31);
  EXPECT_EQ(Playing(31), 0);
  engine::AudioListener::SetVolume(1.0f);
  // Requests refused earlier are dropped, not queued: only this one starts a copy, so the count is
  // 1.
  sound->PlaySoundEffect(31);
  EXPECT_EQ(Playing(31), 1);
}

TEST_F(SoundManagerTest, MissingRowsAndFilesAreSkipped) {
  Row(40, "no_such_file");
  Row(41, "");
  SoundManager* sound = Manager();
  engine::LogCapture log;
  sound->PlaySoundEffect(999);
  sound->PlaySoundEffect(40);
  sound->PlaySoundEffect(40);
  sound->PlaySoundEffect(41);
  sound->PlaySoundEffect(-1);
  sound->PlayBGMusic(999);
  EXPECT_TRUE(log.Contains("No Data :: SoundData :: 999"));
  int missingFileLines = 0;
  // Each line naming the missing file adds 1, so the sum is the number of times it was reported.
  for (const auto& line : log.Lines()) missingFileLines += line.text.find("Sound/Test/no_such_file") != std::string::npos;
  EXPECT_EQ(missingFileLines, 1);  // said once, not on every request
  EXPECT_EQ(engine.GetModule<engine::AudioModule>()->playingCount(), 0);
  // A track without a row is not remembered as the last music either.
  EXPECT_EQ(sound->lastMusicID(), -1);
}

TEST_F(SoundManagerTest, AskingForThePlayingTrackDoesNothingAndAnotherFadesOutThenIn) {
  SoundManager* sound = Manager();
  sound->PlayBGMusic(1);
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_EQ(sound->fadeMode(), SoundManager::FadeMode::FadeIn);
  EXPECT_EQ(Music()->volume(), 0.0f);
  // Halfway through the 0.5 s fade-in the volume is about 0.4, half of the row's 0.8; the
  // tolerance covers whole-frame steps.
  engine.RunFor(0.25f);
  EXPECT_NEAR(Music()->volume(), 0.8f * 0.5f, 0.05f);
  engine.RunFor(0.3f);
  EXPECT_EQ(sound->fadeMode(), SoundManager::FadeMode::None);
  EXPECT_FLOAT_EQ(Music()->volume(), 0.8f);

  sound->PlayBGMusic(1);
  EXPECT_EQ(sound->fadeMode(), SoundManager::FadeMode::None);
  EXPECT_FLOAT_EQ(Music()->volume(), 0.8f);

  sound->PlayBGMusic(2);  // default table fades: 0.5 s out, then 0.5 s in
  EXPECT_EQ(sound->fadeMode(), SoundManager::FadeMode::FadeOut);
  sound->PlayBGMusic(2);  // already waiting: the fade goes on
  engine.RunFor(0.25f);
  EXPECT_EQ(sound->bgChannel().m_audioID, 1);
  EXPECT_NEAR(Music()->volume(), 0.8f * 0.5f, 0.05f);
  // 0.52 s in all, just past the 0.5 s fade-out, so track 2 has taken over the channel and its
  // volume has only begun to rise.
  engine.RunFor(0.27f);
  EXPECT_EQ(sound->bgChannel().m_audioID, 2);
  EXPECT_EQ(sound->fadeMode(), SoundManager::FadeMode::FadeIn);
  EXPECT_FALSE(sound->clipPools().Contains(1));  // the old track's clip is dropped
  EXPECT_LT(Music()->volume(), 0.1f);
  engine.RunFor(0.5f);
  EXPECT_EQ(sound->fadeMode(), SoundManager::FadeMode::None);
  EXPECT_FLOAT_EQ(Music()->volume(), 0.5f);
  EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(SoundManagerTest, MusicOffAndOnRestartsTheLastTrackWithOneSecondFades) {
  SoundManager* sound = Manager();
  sound->PlayBGMusic(1);
  engine.RunFor(1.0f);
  SoundManager::EnableBGM(false);
  EXPECT_FALSE(Music()->isPlaying());
  sound->PlayBGMusic(2);  // remembered while off
  EXPECT_FALSE(Music()->isPlaying());
  SoundManager::EnableBGM(true);
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_EQ(sound->bgChannel().m_audioID, 2);
  // Half a second into a one-second fade gives half of track 2's 0.5. With the usual 0.5 s fade
  // the mode would already be back to None.
  engine.RunFor(0.5f);
  EXPECT_EQ(sound->fadeMode(), SoundManager::FadeMode::FadeIn);
  EXPECT_NEAR(Music()->volume(), 0.5f * 0.5f, 0.03f);
  engine.RunFor(0.55f);
  EXPECT_EQ(sound->fadeMode(), SoundManager::FadeMode::None);
  EXPECT_FLOAT_EQ(Music()->volume(), 0.5f);
}

TEST_F(SoundManagerTest, MusicSwitchedOnBeforeAnyTrackPlaysNothing) {
  SoundManager::EnableBGM(false);
  Manager();
  SoundManager::EnableBGM(true);
  EXPECT_FALSE(Music()->isPlaying());
}

TEST_F(SoundManagerTest, MusicSwitchedOffDuringAFadeDoesNotStartTheWaitingTrack) {
  SoundManager* sound = Manager();
  sound->PlayBGMusic(1);
  engine.RunFor(1.0f);
  sound->PlayBGMusic(2);
  // Stops inside the 0.5 s fade-out, while track 2 is still waiting. The full second run after the
  // switch goes well past the moment it would have started.
  engine.RunFor(0.2f);
  SoundManager::EnableBGM(false);
  engine.RunFor(1.0f);
  EXPECT_FALSE(Music()->isPlaying());
}

TEST_F(SoundManagerTest, ThePlayersSoundSwitchTurnsMusicAndEffectsOffAndOn) {
  ConfigItemData config;
  PlayerData player(config, {}, {});
  player.isSoundEnable = false;  // as loaded from an earlier run
  SoundManager::FollowSoundSwitch(player);
  SoundManager* sound = Manager(&player);  // its first frame applies the setting
  EXPECT_FALSE(SoundManager::EnableBGM());
  EXPECT_FALSE(SoundManager::EnableSFX());
  // Asked for while music is off, the track is silent but remembered, so switching sound on below
  // starts it without a new request.
  sound->PlayBGMusic(1);
  EXPECT_FALSE(Music()->isPlaying());
  player.SetSound(true);
  EXPECT_TRUE(SoundManager::EnableSFX());
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_EQ(sound->bgChannel().m_audioID, 1);
  player.SetSound(false);
  EXPECT_FALSE(Music()->isPlaying());
  EXPECT_FALSE(SoundManager::EnableSFX());
}

TEST_F(SoundManagerTest, MusicVolumeFollowsTheGlobalSetting) {
  SoundManager* sound = Manager();
  sound->PlayBGMusic(1);
  engine.RunFor(1.0f);
  // Reaches the playing track at once: no frame runs before the check, which expects 0.8 * 0.5 =
  // 0.4.
  SoundManager::bgmVolume(0.5f);
  EXPECT_FLOAT_EQ(Music()->volume(), 0.8f * 0.5f);
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsPlaying) {
  SoundManager* first = Manager();
  auto* other = engine::GameObject::Create("Other");
  // One frame is enough for the newcomer to go, and it takes its whole game object with it, so
  // Find no longer sees it.
  other->AddComponent<SoundManager>();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_EQ(engine::GameObject::Find("Other"), nullptr);
}

}  // namespace
