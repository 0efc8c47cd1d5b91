#pragma once
// `ricochet sounds [ID...] [--headless] [--seconds S]`: checks that every row of the sound
// table names a clip that loads, prints one line per row (id, clip, length), then plays
// the given ids one after another through the sound manager, as the game would. Music
// ids play for --seconds. The exit code is non-zero when a row's clip is missing or
// damaged. SDL_AUDIODRIVER=disk with SDL_DISKAUDIOFILE records the output to a file.
#include <CLI/CLI.hpp>

#include <functional>
#include <vector>

namespace ricochet {

struct SoundsOptions {
  std::vector<int> ids;
  bool headless = false;  // silent output with the game's timing
  float seconds = 4.0f;   // how long each music track plays
};

void AddSoundsOptions(CLI::App& app, SoundsOptions& options);
int RunSounds(const SoundsOptions& options, const std::function<void()>& prepareAssets);

}  // namespace ricochet
