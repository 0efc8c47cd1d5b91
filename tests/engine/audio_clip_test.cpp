/*
 * Checks how audio clips are decoded from memory and loaded from the asset folder. Wav builds
 * small files byte by byte, and the tests pass them on whole, cut short, with a false size or
 * without samples. Two kinds of failure are told apart: data of an unknown format gives no clip at
 * all, while a recognised but unusable file gives a clip that is not ready. The log is captured in
 * the failure tests, since the message has to name the file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/temp_dir.h"

using namespace engine;

namespace {

// A PCM WAV file of `frames` frames.
std::vector<uint8_t> Wav(int frequency, int channels, int bitsPerSample, int frames) {
  // Bytes in one frame across all channels: 2 channels of 16 bits give 4.
  int blockAlign = channels * bitsPerSample / 8;
  uint32_t dataBytes = static_cast<uint32_t>(frames * blockAlign);
  std::vector<uint8_t> out;
  auto text = [&](const char* s) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i])); };
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { out.push_back(static_cast<uint8_t>(v)); out.push_back(static_cast<uint8_t>(v >> 8)); };
  text("RIFF");
  // The RIFF size leaves out its own 8-byte tag and size field, so the 44 header bytes count as
  // 36.
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  // A plain PCM format chunk has a 16-byte body, and the format code 1 that follows means PCM.
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(frequency));
  u32(static_cast<uint32_t>(frequency * blockAlign));
  u16(static_cast<uint16_t>(blockAlign));
  u16(static_cast<uint16_t>(bitsPerSample));
  text("data");
  u32(dataBytes);
  // 16-bit samples are stored low byte first, so the bytes 0 and 0x10 make 0x1000, or 4096, for
  // each sample.
  for (uint32_t i = 0; i < dataBytes; ++i) out.push_back(static_cast<uint8_t>(bitsPerSample == 8 ? 200 : (i % 2 ? 0x10 : 0)));
  return out;
}

TEST(AudioClipTest, DecodesWavFilesOfEitherSampleSize) {
  struct Case {
    int frequency, channels, bits, frames;
  };
  // Covers mono and stereo, both sample sizes and three rates; the first case lasts 11025 / 22050
  // = 0.5 s.
  for (Case c : {Case{22050, 1, 16, 11025}, Case{44100, 2, 16, 4410}, Case{8000, 1, 8, 800}}) {
    auto bytes = Wav(c.frequency, c.channels, c.bits, c.frames);
    auto clip = AudioClip::Decode("test.wav", bytes);
    ASSERT_TRUE(clip) << c.bits;
    EXPECT_TRUE(clip->isReady());
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(clip->channels(), c.channels);
    // samples() counts frames, while data() holds the values of all channels: the stereo case has
    // 4410 frames and 8820 values.
    EXPECT_EQ(clip->samples(), c.frames);
    EXPECT_NEAR(clip->length(), static_cast<float>(c.frames) / c.frequency, 1e-4f);
    EXPECT_EQ(clip->data().size(), static_cast<size_t>(c.frames * c.channels));
  }
  // 8-bit samples are unsigned: 200 is above the middle, so it comes out positive.
  auto eightBit = AudioClip::Decode("8bit.wav", Wav(8000, 1, 8, 10));
  EXPECT_GT(eightBit->data()[0], 0);
}

TEST(AudioClipTest, DamagedOrForeignFilesAreReportedByName) {
  LogCapture log;
  std::string text = "not a sound at all";
  auto foreign = AudioClip::Decode("notes.txt", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_FALSE(foreign);
  EXPECT_TRUE(log.Contains("notes.txt: not a WAV or Ogg Vorbis file"));

  // Starts with the Ogg tag, so it is taken for Ogg, but the bytes after it are no complete
  // stream.
  std::vector<uint8_t> badOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
  auto ogg = AudioClip::Decode("broken.ogg", badOgg);
  ASSERT_TRUE(ogg);
  EXPECT_FALSE(ogg->isReady());
  EXPECT_TRUE(log.Contains("broken.ogg"));

  auto truncated = Wav(22050, 1, 16, 100);
  // The format chunk's body runs from byte 20 to 35, so 30 bytes end in the middle of it.
  truncated.resize(30);  // cut inside the format chunk
  auto wav = AudioClip::Decode("cut.wav", truncated);
  ASSERT_TRUE(wav);
  EXPECT_FALSE(wav->isReady());
  EXPECT_TRUE(log.Contains("cut.wav"));

  auto boasting = Wav(22050, 1, 16, 100);
  // Bytes 40 to 43 hold the data chunk's size, low byte first. The value has its top bit set, so
  // it would turn negative if read as a signed 32-bit number; the file really holds 200 bytes of
  // samples.
  boasting[40] = 0x82, boasting[41] = 0x0f, boasting[42] = 0x00, boasting[43] = 0xe4;  // claims 3.8 GB of samples
  auto huge = AudioClip::Decode("boast.wav", boasting);
  ASSERT_TRUE(huge);
  EXPECT_FALSE(huge->isReady());
  EXPECT_TRUE(log.Contains("boast.wav: the \"data\" chunk at byte 36 runs past the end of the file"));
}

TEST(AudioClipTest, AWavFileWithoutSamplesIsReportedAndNotPlayed) {
  // An empty data chunk: nothing to copy, convert or hand to the device.
  for (int bits : {8, 16}) {
    LogCapture log;
    auto clip = AudioClip::Decode("empty.wav", Wav(22050, 1, bits, 0));
    ASSERT_TRUE(clip) << bits;
    EXPECT_FALSE(clip->isReady()) << bits;
    EXPECT_TRUE(log.Contains("empty.wav: the file holds no samples")) << bits;
  }
}

TEST(AudioClipTest, LoadsByResourcePathAndRefusesPathsOutOfTheAssetFolder) {
  testing_support::TempDir temp;
  const std::filesystem::path& root = temp.Path();
  std::filesystem::create_directories(root / "Sound");
  auto bytes = Wav(22050, 1, 16, 2205);
  std::ofstream(root / "Sound" / "beep.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                      static_cast<std::streamsize>(bytes.size()));
  // The asset root is shared by the whole process, so it is put back at the end; otherwise later
  // tests would look in this scratch folder.
  auto previous = Resources::AssetRoot();
  Resources::SetAssetRoot(root);
  LogCapture log;
  auto beep = AudioClip::Load("Sound/beep");
  ASSERT_TRUE(beep);
  EXPECT_TRUE(beep->isReady());
  EXPECT_NEAR(beep->length(), 0.1f, 1e-4f);
  EXPECT_FALSE(AudioClip::Load("Sound/missing"));
  // The path climbs out of the root. A missing file also gives null, so the log check below is
  // what shows the refusal.
  EXPECT_FALSE(AudioClip::Load("../Sound/beep"));
  EXPECT_TRUE(log.Contains("refused"));
  Resources::SetAssetRoot(previous);
}

}  // namespace
