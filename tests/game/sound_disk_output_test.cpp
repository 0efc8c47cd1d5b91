/*
 * Runs one sound request, or none, through the real mixer while SDL's disk driver writes the
 * device output to a file, then reads that file back for its loudest sample. The driver is chosen
 * by environment variables, so they are set before the engine exists and put back afterwards. The
 * engine must be destroyed before the file is read. A silent run comes first, both to prove the
 * output is zero without a sound and to find out whether the driver is available.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "config/data_manager.h"
#include "config/data_reader.h"
#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/temp_dir.h"

namespace ricochet {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copied into a string because setenv may invalidate the pointer getenv gave. old_ stays empty
    // if the variable was not set, which tells the destructor to unset it.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The largest sample SDL's disk driver wrote (16-bit samples, as the mixer opens the device).
int LoudestSample(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int peak = 0;
  // Stops before an odd last byte, so memcpy never reads past the end; an empty file gives a peak
  // of 0.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    int16_t sample;
    std::memcpy(&sample, bytes.data() + i, 2);
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  }
  return peak;
}

// A negative soundId records silence. Returns -1 if the engine came up with another backend, which
// the test takes as a reason to skip.
int RecordThroughTheMixer(const std::filesystem::path& file, int soundId) {
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
  {
    engine::Engine engine;
    auto* audio = engine.AddModule(engine::AudioModule::Create(engine::AudioOutput::Mixer));
    if (audio->backend().name() != "SDL2_mixer") return -1;
    auto* sound = engine::GameObject::Create("GameManager")->AddComponent<SoundManager>();
    engine.Frame(1.0f / 60);
    if (soundId >= 0) sound->PlaySoundEffect(soundId);
    for (int frame = 0; frame < 40; ++frame) {  // the disk driver writes in real time
      engine.Frame(1.0f / 60);
      SDL_Delay(16);
    }
  }  // closing the device finishes the file
  return LoudestSample(file);
}

TEST(SoundDiskOutput, AShotThroughTheMixerIsHeardAndSilenceIsSilent) {
  engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
  DataReader::UseResourceTables();
  DataManager::Clear();
  DataManager::InitData();
  SoundManager::ResetSettings();
  testing_support::TempDir temp;
  const std::filesystem::path file = temp.Path() / "disk_audio.raw";

  int quiet = RecordThroughTheMixer(file, -1);
  if (quiet < 0) GTEST_SKIP() << "SDL has no disk audio driver here";
  int shot = RecordThroughTheMixer(file, 106);
  DataManager::Clear();

  EXPECT_EQ(quiet, 0);
  EXPECT_GT(shot, 8000);
}

}  // namespace
}  // namespace ricochet
