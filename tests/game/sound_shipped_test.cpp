/*
 * Checks the sound table and audio files that ship with the game, not made-up ones. Each test
 * looks up rows by id, loads the clip the row names and measures the decoded samples: loudness and
 * quiet ends for effects, length and a smooth loop point for music. The last test opens the same
 * music as streams and compares their figures with the fully decoded clips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "config/data_manager.h"
#include "config/data_reader.h"
#include "engine/audio/audio_clip.h"
#include "engine/resources/resources.h"

namespace ricochet {
namespace {

// The packaged sound table and the clips it names.
class ShippedSounds : public ::testing::Test {
 protected:
  // The asset root and table source are chosen before InitData, which fills the global tables from
  // them. Clearing first drops rows left by other tests.
  void SetUp() override {
    engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
    DataReader::UseResourceTables();
    DataManager::Clear();
    DataManager::InitData();
  }
  void TearDown() override { DataManager::Clear(); }

  // Gives null for an id without a row. The path carries no file extension.
  std::shared_ptr<engine::AudioClip> Clip(int id) {
    const SoundData* row = DataManager::GetSoundDataById(id);
    if (row == nullptr) return nullptr;
    return engine::AudioClip::Load(row->FullPathName + "/" + row->Name);
  }
};

TEST_F(ShippedSounds, EveryEffectTheGamePlaysHasAnAudibleShortClip) {
  // The shot, impacts, explosion, breaking (102-105), menu click, gold and throw.
  for (int id : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 202, 203, 207}) {
    SCOPED_TRACE(id);
    auto clip = Clip(id);
    ASSERT_TRUE(clip);
    ASSERT_TRUE(clip->isReady());
    EXPECT_EQ(DataManager::GetSoundDataById(id)->IsLoop, 0);
    EXPECT_LT(clip->length(), 3.0f);
    auto data = clip->data();
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in 16 bits. The peak must pass
    // 16000, about half of full scale.
    for (int16_t s : data) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 16000);
    // Starts and ends quietly enough not to click.
    EXPECT_LT(std::abs(data.front()), 2000);
    EXPECT_LT(std::abs(data.back()), 200);
  }
}

TEST_F(ShippedSounds, MusicTracksAreShortLoopsWithoutASeam) {
  for (int id : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(id);
    const SoundData* row = DataManager::GetSoundDataById(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->IsLoop, 1);
    auto clip = Clip(id);
    ASSERT_TRUE(clip && clip->isReady());
    EXPECT_GE(clip->length(), 10.0f);
    EXPECT_LE(clip->length(), 20.0f);
    // Going from the last sample back to the first is no bigger a step than the
    // music takes just before and just after it.
    auto data = clip->data();
    // Looks at the 31 steps between neighbouring samples at each end of the clip and keeps the
    // largest.
    const size_t near = 32;
    int localStep = 0;
    for (size_t i = 1; i < near; ++i) {
      localStep = std::max(localStep, std::abs(data[i] - data[i - 1]));
      localStep = std::max(localStep, std::abs(data[data.size() - i] - data[data.size() - i - 1]));
    }
    // The jump at the loop point is judged against the music around it: a largest local step of
    // 300 allows 2 * 300 + 64 = 664. The 64 leaves some room where the ends are almost silent.
    EXPECT_LE(std::abs(data.back() - data.front()), 2 * localStep + 64);
  }
}

TEST_F(ShippedSounds, MusicOpensAsAStreamOfTheLengthItDecodesTo) {
  for (int id : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(id);
    const SoundData* row = DataManager::GetSoundDataById(id);
    ASSERT_TRUE(row);
    auto whole = Clip(id);
    auto streamed = engine::AudioClip::LoadStreamed(row->FullPathName + "/" + row->Name);
    ASSERT_TRUE(whole && streamed && streamed->isReady());
    EXPECT_TRUE(streamed->isStreamed());
    EXPECT_TRUE(streamed->data().empty()) << "nothing is decoded until it plays";
    EXPECT_EQ(streamed->samples(), whole->samples());
    EXPECT_EQ(streamed->frequency(), whole->frequency());
    EXPECT_EQ(streamed->channels(), whole->channels());
  }
  // A cut stream cannot tell its length and is not played.
  const SoundData* row = DataManager::GetSoundDataById(1);
  auto file = engine::Resources::Locate(row->FullPathName + "/" + row->Name, std::array<std::string_view, 1>{".ogg"});
  ASSERT_TRUE(file);
  std::optional<std::string> bytes = engine::Resources::ReadFile(*file);
  ASSERT_TRUE(bytes);
  // Only the first 200 bytes are passed on. The span owns nothing, so bytes has to stay alive
  // while it is used.
  auto cut = engine::AudioClip::OpenStreamed("cut.ogg", std::span(reinterpret_cast<const uint8_t*>(bytes->data()), 200));
  ASSERT_TRUE(cut);
  EXPECT_FALSE(cut->isReady());
}

}  // namespace
}  // namespace ricochet
