/*
 * Loads the sound table, tries the clip of each row and then plays the requested ids through a
 * small engine of its own. Nothing moves by itself: the frame lambda steps the engine, and both
 * the music timer and the wait for an effect to end are loops over it. A bad row or an unknown id
 * is remembered in allGood, which sets the exit code at the end, while the remaining ids still
 * play.
 */
#include "app/sounds_command.h"

#include <SDL.h>

#include <cstdio>

#include "audio/sound_manager.h"
#include "config/data_manager.h"
#include "config/data_reader.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace ricochet {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One line per row; false when any row's clip does not load.
bool CheckRows() {
  bool allGood = true;
  for (const auto& [id, row] : DataManager::mSoundDataDic) {
    std::string resource = row.FullPathName + "/" + row.Name;
    auto clip = engine::AudioClip::Load(resource);
    if (!clip || !clip->isReady()) {
      if (!clip) engine::Log::Error("SoundData row {}: no sound file for \"{}\"", id, resource);
      // The loop goes on after a bad clip, so one run shows all the bad rows.
      allGood = false;
      continue;
    }
    std::printf("%4d  %-28s %6.2f s%s\n", id, resource.c_str(), clip->length(), row.IsLoop == 1 ? "  loop" : "");
  }
  return allGood;
}

}  // namespace

void AddSoundsOptions(CLI::App& app, SoundsOptions& options) {
  app.add_option("ids", options.ids, "Sound ids to play, in order");
  app.add_flag("--headless", options.headless, "Silent output (checks timing only)");
  app.add_option("--seconds", options.seconds, "How long each music track plays");
}

int RunSounds(const SoundsOptions& options, const std::function<void()>& prepareAssets) {
  engine::Log::UseStderr();
  prepareAssets();
  DataReader::UseResourceTables();
  DataManager::InitData();
  bool allGood = CheckRows();
  // With no ids the check is the whole job, and no audio output is opened.
  if (options.ids.empty()) return allGood ? 0 : 1;

  engine::Engine engine;
  engine.AddModule(engine::AudioModule::Create(options.headless ? engine::AudioOutput::Null : engine::AudioOutput::Mixer));
  auto* sound = engine::GameObject::Create("GameManager")->AddComponent<SoundManager>();
  // The engine is told 1/60 s in either mode. With real output the loop also sleeps 16 ms (16.67
  // cut to whole milliseconds); headless runs do not wait.
  auto frame = [&] {
    engine.Frame(kFrame);
    if (!options.headless) SDL_Delay(static_cast<Uint32>(kFrame * 1000));
  };
  frame();
  for (int id : options.ids) {
    const SoundData* row = DataManager::GetSoundDataById(id);
    if (row == nullptr) {
      allGood = false;
      continue;
    }
    std::printf("playing %d (%s)\n", id, row->Name.c_str());
    std::fflush(stdout);
    if (row->IsLoop == 1) {
      sound->PlayBGMusic(id);
      // A looping track has no end to wait for, so it is timed: 4 seconds is about 240 frames.
      for (float t = 0; t < options.seconds; t += kFrame) frame();
      continue;
    }
    sound->PlaySoundEffect(id);
    auto anyPlaying = [&] {
      for (const auto& channel : sound->sfxChannels()) {
        // A sound still waiting to start counts as playing, or the next id would cut in too early.
        if (channel.m_AudioSource->isPlaying() || channel.m_AudioSource->isWaitingToPlay()) return true;
      }
      return false;
    };
    frame();
    while (anyPlaying()) frame();
    // 15 frames leave a quarter of a second between effects.
    for (int gap = 0; gap < 15; ++gap) frame();
  }
  return allGood ? 0 : 1;
}

}  // namespace ricochet
