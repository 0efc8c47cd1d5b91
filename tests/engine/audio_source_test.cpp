/*
 * Checks when audio sources start, stop and share channels, without a sound device. The fixture
 * gives an engine an audio module over a null backend, and the tests move time on with RunFor, so
 * no real waiting is involved. What a source reports is compared with the module's count of
 * playing sounds or with the volume that reached the backend. A second fixture has just two
 * channels, which makes sounds compete by priority, where a lower number is more important.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace engine;

namespace {

// A mono clip of constant samples, long enough to last the given time: 0.5 s at 22050 Hz is 11025
// samples.
std::shared_ptr<AudioClip> Tone(float seconds, int frequency = 22050) {
  return AudioClip::FromSamples("tone", std::vector<int16_t>(static_cast<size_t>(seconds * frequency), 1000),
                                frequency, 1);
}

// The module takes ownership of the backend, so its raw pointer is saved before the move. That
// pointer is for use while the engine and its module live.
struct AudioFixture : ::testing::Test {
  explicit AudioFixture(int channels = AudioBackend::kDefaultChannels) {
    auto backend = std::make_unique<NullAudioBackend>(channels);
    null = backend.get();
    module = engine.AddModule(std::make_unique<AudioModule>(std::move(backend)));
  }
  // The listener volume is static and outlives the fixture, so a test that lowers it would make
  // later ones quieter.
  ~AudioFixture() override { AudioListener::SetVolume(1.0f); }

  AudioSource* Source(std::shared_ptr<AudioClip> clip, int priority = 128) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    source->SetPriority(priority);
    return source;
  }

  Engine engine;
  NullAudioBackend* null = nullptr;
  AudioModule* module = nullptr;
};

struct TwoChannelAudio : AudioFixture {
  TwoChannelAudio() : AudioFixture(2) {}
};

// The checks fall on both sides of the 0.5 s end, at 0.45 s and 0.55 s.
TEST_F(AudioFixture, PlaysForTheClipLengthThenEnds) {
  AudioSource* source = Source(Tone(0.5f));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  engine.RunFor(0.45f);
  EXPECT_TRUE(source->isPlaying());
  engine.RunFor(0.1f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(module->playingCount(), 0);
}

// At 0.25 s the looping 0.2 s clip is in its second pass, while the 0.4 s clip at double pitch
// ended after 0.2 s.
TEST_F(AudioFixture, LoopPlaysUntilStoppedAndPitchShortensAClip) {
  AudioSource* looping = Source(Tone(0.2f));
  looping->SetLoop(true);
  looping->Play();
  AudioSource* fast = Source(Tone(0.4f));
  fast->SetPitch(2.0f);
  fast->Play();
  engine.RunFor(0.25f);
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_FALSE(fast->isPlaying());
  looping->Stop();
  EXPECT_FALSE(looping->isPlaying());
}

TEST_F(AudioFixture, PlayDelayedStartsLateAndStopCancelsTheWait) {
  AudioSource* delayed = Source(Tone(1.0f));
  AudioSource* cancelled = Source(Tone(1.0f));
  delayed->PlayDelayed(0.3f);
  cancelled->PlayDelayed(0.3f);
  // Still 0.05 s short of the delay; the next run reaches 0.35 s, when the source that was not
  // stopped has started.
  engine.RunFor(0.25f);
  EXPECT_FALSE(delayed->isPlaying());
  EXPECT_TRUE(delayed->isWaitingToPlay());
  cancelled->Stop();
  engine.RunFor(0.1f);
  EXPECT_TRUE(delayed->isPlaying());
  EXPECT_FALSE(cancelled->isPlaying());
}

// Three separate reasons not to play: no clip, a clip with no samples and a zero rate, and an
// inactive object.
TEST_F(AudioFixture, SourcesThatCannotPlayReportNotPlaying) {
  AudioSource* noClip = Source(nullptr);
  noClip->Play();
  AudioSource* broken = Source(AudioClip::FromSamples("bad", {}, 0, 1));
  broken->Play();
  AudioSource* inactive = Source(Tone(1.0f));
  inactive->gameObject()->SetActive(false);
  inactive->Play();
  EXPECT_FALSE(noClip->isPlaying());
  EXPECT_FALSE(broken->isPlaying());
  EXPECT_FALSE(inactive->isPlaying());
}

TEST_F(AudioFixture, DeactivatingDestroyingOrChangingTheClipStopsTheSound) {
  AudioSource* a = Source(Tone(1.0f));
  AudioSource* b = Source(Tone(1.0f));
  AudioSource* c = Source(Tone(1.0f));
  a->Play();
  b->Play();
  c->Play();
  EXPECT_EQ(module->playingCount(), 3);
  a->gameObject()->SetActive(false);
  // The source is destroyed at once, so b must not be read afterwards; the module's count covers
  // it instead.
  DestroyImmediate(b->gameObject());
  c->SetClip(Tone(1.0f));
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(module->playingCount(), 0);
}

TEST_F(TwoChannelAudio, BusyChannelsGoToTheMoreImportantSound) {
  AudioSource* music = Source(Tone(5.0f), 0);
  AudioSource* chatter = Source(Tone(5.0f), 200);
  music->Play();
  chatter->Play();
  // Priority 250 ranks below both running sounds, 0 and 200, so it gets no channel. The later 32
  // outranks 200 and takes that one.
  AudioSource* unimportant = Source(Tone(5.0f), 250);
  unimportant->Play();  // nothing it may cut off
  EXPECT_FALSE(unimportant->isPlaying());
  EXPECT_TRUE(chatter->isPlaying());
  AudioSource* shot = Source(Tone(5.0f), 32);
  shot->Play();  // cuts off the least important one
  EXPECT_TRUE(shot->isPlaying());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(chatter->isPlaying());
}

TEST_F(TwoChannelAudio, AnEndedSoundFreesItsChannel) {
  AudioSource* first = Source(Tone(0.1f));
  AudioSource* second = Source(Tone(5.0f));
  first->Play();
  second->Play();
  engine.RunFor(0.2f);
  // With priority 250 this source could not push out the remaining sound at 128, so playing proves
  // that the ended one gave its channel back.
  AudioSource* third = Source(Tone(5.0f), 250);
  third->Play();
  EXPECT_TRUE(third->isPlaying());
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioFixture, ListenerVolumeScalesEverySource) {
  AudioSource* source = Source(Tone(5.0f));
  source->SetVolume(0.5f);
  source->Play();
  // Channel 0 carries the one playing sound. The backend receives source volume times listener
  // volume: 0.5 x 1, then 0.5 x 0.5, then 1 x 0.5.
  EXPECT_FLOAT_EQ(null->Volume(0), 0.5f);
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(null->Volume(0), 0.25f);
  source->SetVolume(1.0f);
  EXPECT_FLOAT_EQ(null->Volume(0), 0.5f);
  // Values above 1 are clamped to 1.
  AudioListener::SetVolume(3.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

// Uses a bare engine because the fixture would add an audio module.
TEST(AudioModuleTest, WithoutAModuleNothingPlays) {
  Engine engine;
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->SetClip(Tone(1.0f));
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
