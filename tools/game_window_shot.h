#pragma once
// What the screenshot tools of a running game share: a fresh save folder (the shots show a
// new player) and one picture taken in a hidden window after some frames of play.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "app/window_play.h"
#include "game/game_bootstrap.h"

namespace tools {

// A new empty folder under the system's temporary folder; empty when none could be made.
inline std::filesystem::path MakeTempDataDir() {
  std::string name = (std::filesystem::temp_directory_path() / "ricochet-shots-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) return {};
  return name;
}

// Runs `before`, then `frames` frames, in a hidden window, and writes the last frame to `file`.
inline bool ShootGame(ricochet::GameBootstrap& game, const std::filesystem::path& file, const std::function<void()>& before,
                      int frames) {
  ricochet::WindowPlayOptions window;
  window.screenshot = file.string();
  ricochet::WindowPlayRun run;
  run.drive = [&] {
    before();
    game.RunFrames(frames);
  };
  if (ricochet::RunWindowPlay(game.engine(), window, run) != 0) return false;
  std::printf("%s\n", file.c_str());
  return true;
}

}  // namespace tools
