// The loop tools of the sound generator (tools/gen_sounds.cpp): music is rendered into a
// loop, so what rings past its end must come back at its start and filtering must leave
// no seam.
#include <gtest/gtest.h>

#include <numeric>

#include "tools/sound_synth.h"

namespace {

using synth::Buffer;

TEST(SoundSynth, LoopedMixWrapsWhatRunsPastTheEnd) {
  Buffer loop(10, 0.0f);
  synth::MixLooped(loop, {1, 2, 3, 4}, 0.5f, 8);
  EXPECT_EQ(loop, (Buffer{1.5f, 2.0f, 0, 0, 0, 0, 0, 0, 0.5f, 1.0f}));
}

TEST(SoundSynth, LoopedFilterGivesTheLoopAsItSoundsWhenPlayedOverAndOver) {
  // An offset and a low tone, both to be filtered away, over a tone that stays.
  Buffer loop(2205);
  for (size_t i = 0; i < loop.size(); ++i) {
    float t = static_cast<float>(i) / synth::kRate;
    loop[i] = 0.3f + 0.4f * std::sin(synth::kTwoPi * 10.0f * t) + 0.2f * std::sin(synth::kTwoPi * 440.0f * t);
  }
  Buffer looped = loop;
  synth::RemoveRumbleBelowLooped(looped, 30.0f);

  // The same loop played five times in a row through the filter: the last time round is
  // what the game hears once the music has been going a while.
  Buffer repeated;
  for (int pass = 0; pass < 5; ++pass) repeated.insert(repeated.end(), loop.begin(), loop.end());
  synth::RemoveRumbleBelow(repeated, 30.0f);
  for (size_t i = 0; i < loop.size(); i += 97) {
    EXPECT_NEAR(looped[i], repeated[4 * loop.size() + i], 0.01f) << i;
  }
  float mean = std::accumulate(looped.begin(), looped.end(), 0.0f) / static_cast<float>(looped.size());
  EXPECT_NEAR(mean, 0.0f, 0.01f);
}

}  // namespace
