#pragma once
// What the screenshot tools of a running game share: their session (the pictures' folder,
// the assets, a fresh save folder so that the shots show a new player) and one picture
// taken in a hidden window after some frames of play.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "app/window_play.h"
#include "engine/resources/resources.h"
#include "game/game_bootstrap.h"

namespace tools {

// A new empty folder under the system's temporary folder; empty when none could be made.
inline std::filesystem::path MakeTempDataDir() {
  std::string name = (std::filesystem::temp_directory_path() / "ricochet-shots-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) return {};
  return name;
}

// A screenshot tool's run: the folder its pictures go to (its first argument, by default
// docs/screenshots), the asset folder found from where the program is, and a fresh save
// folder, removed again when the session ends (after the game played in it).
class ShotSession {
 public:
  ShotSession(int argc, char** argv) : out_(argc > 1 ? argv[1] : "docs/screenshots") {
    std::filesystem::create_directories(out_);
    engine::Resources::SetAssetRoot(engine::Resources::FindAssetRoot(argv[0]));
    dataDir_ = MakeTempDataDir();
  }
  ~ShotSession() {
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
  }
  ShotSession(const ShotSession&) = delete;
  ShotSession& operator=(const ShotSession&) = delete;

  // False when no save folder could be made.
  bool ok() const { return !dataDir_.empty(); }
  const std::filesystem::path& out() const { return out_; }
  // The options of a game that saves into the session's folder.
  ricochet::GameBootstrap::Options GameOptions() const {
    ricochet::GameBootstrap::Options options;
    options.startup.dataDir = dataDir_;
    return options;
  }

 private:
  std::filesystem::path out_;
  std::filesystem::path dataDir_;
};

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
