#pragma once
// Plays one level (or mission) without a window: the level is entered through the real
// state change, the script's touches go through the input module to whatever listens,
// and the run ends when the outcome has been decided and its delay has passed, or 30 s
// of game time after the last action.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/game_bootstrap.h"
#include "game/play_script.h"
#include "util/game_events.h"

namespace ricochet {

struct PlayResult {
  GAME_TYPE mode = GAME_TYPE::CLASSIC;
  int level = 0;
  std::string outcome = "none";  // "win", "fail" or "none"
  std::optional<int> failType;   // with "fail"
  std::optional<int> stars;      // with "win"
  int bulletsLeft = 0;
  int kills = 0;     // enemies killed (over every level of a mission)
  int hostages = 0;  // hostages still alive in the level on screen
  double time = 0.0; // game seconds since the level started
  int64_t frames = 0;
  std::string screen;               // the name on top (the top page in a level, the top form in the menus)
  std::vector<std::string> shown;   // the page stack, bottom first, then the open forms, newest first

  std::string ToJson() const;
};

class PlayRun;

class HeadlessPlay {
 public:
  static constexpr float kIdleSecondsAfterScript = 30.0f;

  // The mode's name on the command line ("classic" …), or none.
  static std::optional<GAME_TYPE> ParseMode(std::string_view name);
  static std::string_view ModeName(GAME_TYPE mode);

  // The stage point (y from the top) whose camera ray meets the level's touch plane at
  // world (x, z); none when no touch plane lies under that point or no camera looks.
  static std::optional<engine::Vector2> AimStagePoint(float x, float z);
  // The stage point over a world point (a floor point of a throw's pull).
  static std::optional<engine::Vector2> FloorStagePoint(const engine::Vector3& point);

  // Plays `script` on level `level` of `mode` (a mission number for MISSION). None, with
  // `error` set, when the level cannot be entered or the script taps a target that is
  // missing or hidden. A `watcher` is told what happens from
  // the script's first frame on.
  static std::optional<PlayResult> Run(GameBootstrap& game, GAME_TYPE mode, int level, const PlayScript& script,
                                       std::string& error, int64_t maxFrames = 0, GameEvents* watcher = nullptr);
  // Plays `script` from the menus (their manager installed by the caller): the script's
  // taps pick a mode and a level, and the run ends 30 s of game time after its last action.
  static std::optional<PlayResult> RunFromMenu(GameBootstrap& game, const PlayScript& script, std::string& error,
                                               int64_t maxFrames = 0, GameEvents* watcher = nullptr);
 private:
  static std::optional<PlayResult> PlayToEnd(PlayRun& run, const PlayScript& script, std::string& error,
                                             GameEvents* watcher);
};

}  // namespace ricochet
