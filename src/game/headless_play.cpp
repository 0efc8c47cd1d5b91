/*
 * Plays the game from a script without a person at the controls and reports how it ended. A run
 * starts either in a given mode and level or in the menu, then takes the script and is stepped
 * until it stops, giving a result or an error text. The result can be written as one line of JSON.
 * Two helpers turn world positions into stage points, so that a script can aim by place, and mode
 * names are translated in both directions.
 */
#include "game/headless_play.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/camera.h"
#include "engine/input/input.h"
#include "game/play_run.h"
#include "game/touch_plane.h"

namespace ricochet {

// The ordered JSON type keeps the fields in the order they are set here; the plain type would sort
// them by name.
std::string PlayResult::ToJson() const {
  nlohmann::ordered_json j;
  j["mode"] = HeadlessPlay::ModeName(mode);
  j["level"] = level;
  j["outcome"] = outcome;
  // An absent value is written as null, so the field is present in every result and a reader need
  // not test for it.
  j["failType"] = failType ? nlohmann::ordered_json(*failType) : nlohmann::ordered_json(nullptr);
  j["stars"] = stars ? nlohmann::ordered_json(*stars) : nlohmann::ordered_json(nullptr);
  j["bulletsLeft"] = bulletsLeft;
  j["kills"] = kills;
  j["hostages"] = hostages;
  // Rounded to thousandths to keep the text short: 12.34567 becomes 12346 and then 12.346.
  j["time"] = std::round(time * 1000.0) / 1000.0;
  j["frames"] = frames;
  j["screen"] = screen;
  j["shown"] = shown;
  return j.dump();
}

std::optional<engine::Vector2> HeadlessPlay::FloorStagePoint(const engine::Vector3& point) {
  engine::Camera* camera = nullptr;
  if (GameManager* game = GameManager::Instance(); game != nullptr && game->mainCam() != nullptr) {
    camera = game->mainCam()->GetComponent<engine::Camera>();
  }
  // Falls back to the main camera when there is no game manager, no camera in it, or no Camera
  // component on that object.
  if (camera == nullptr) camera = engine::Camera::main();
  if (camera == nullptr) return std::nullopt;
  const engine::Vector3 screen = camera->WorldToScreenPoint(point);
  // A depth of zero or less lies in or behind the camera plane, where the projected x and y mean
  // nothing for a touch.
  if (screen.z <= 0.0f) return std::nullopt;
  // The y axis is turned over before the conversion: on a screen 1920 high, a camera y of 500
  // becomes 1420 from the top.
  return engine::Screen::ScreenToStage({screen.x, static_cast<float>(engine::Screen::height()) - screen.y});
}

// Differs from FloorStagePoint in that the height is not given but taken from the touch plane, so
// a touch at the result aims at this x and z.
std::optional<engine::Vector2> HeadlessPlay::AimStagePoint(float x, float z) {
  // Straight down onto the touch plane, then back up the camera's ray to the screen.
  std::optional<engine::Vector3> point = TouchPlanePointBelow(x, z);
  if (!point) return std::nullopt;
  engine::Camera* camera = nullptr;
  if (GameManager* game = GameManager::Instance(); game != nullptr && game->mainCam() != nullptr) {
    camera = game->mainCam()->GetComponent<engine::Camera>();
  }
  if (camera == nullptr) camera = engine::Camera::main();
  if (camera == nullptr) return std::nullopt;
  const engine::Vector3 screen = camera->WorldToScreenPoint(*point);
  if (screen.z <= 0.0f) return std::nullopt;
  // Camera points count y from the bottom; the stage counts from the top.
  const engine::Vector2 fromTop{screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
  return engine::Screen::ScreenToStage(fromTop);
}

std::optional<GAME_TYPE> HeadlessPlay::ParseMode(std::string_view name) {
  // Searches through ModeName so the names stand in one place only. The match is exact, including
  // case: "boom" is found, "Boom" is not.
  for (int i = 0; i < static_cast<int>(GAME_TYPE::COUNT); ++i) {
    if (ModeName(static_cast<GAME_TYPE>(i)) == name) return static_cast<GAME_TYPE>(i);
  }
  return std::nullopt;
}

std::string_view HeadlessPlay::ModeName(GAME_TYPE mode) {
  switch (mode) {
    case GAME_TYPE::CLASSIC: return "classic";
    case GAME_TYPE::BOOM: return "boom";
    case GAME_TYPE::RESCUE: return "rescue";
    case GAME_TYPE::SURVIVAL: return "survival";
    case GAME_TYPE::MISSION: return "mission";
    default: return "unknown";
  }
}

// Gives no result when the level cannot begin or the run fails, with the reason in `error`. On
// success `error` is left untouched.
std::optional<PlayResult> HeadlessPlay::Run(GameBootstrap& game, GAME_TYPE mode, int level, const PlayScript& script,
                                            std::string& error, int64_t maxFrames, GameEvents* watcher) {
  PlayRun run(game, maxFrames);
  if (!run.Begin(mode, level, error)) return std::nullopt;
  return PlayToEnd(run, script, error, watcher);
}

std::optional<PlayResult> HeadlessPlay::RunFromMenu(GameBootstrap& game, const PlayScript& script, std::string& error,
                                                    int64_t maxFrames, GameEvents* watcher) {
  PlayRun run(game, maxFrames);
  if (!run.BeginInMenu(error)) return std::nullopt;
  return PlayToEnd(run, script, error, watcher);
}

std::optional<PlayResult> HeadlessPlay::PlayToEnd(PlayRun& run, const PlayScript& script, std::string& error,
                                                  GameEvents* watcher) {
  // The watcher sees the run from the script's first frame on.
  std::optional<ScopedEventWatcher> watching;
  if (watcher != nullptr) {
    // Registered before the clock starts and held by the optional, so the watcher is released on
    // every return path, also after a failed run.
    watching.emplace(watcher);
    watcher->StartClock();
  }
  run.Append(script);
  // Each call advances the run, and all the work happens in the condition. A false ends the loop
  // for success and failure alike, so the error text is checked afterwards.
  while (run.Step()) {
  }
  if (!run.error().empty()) {
    error = run.error();
    return std::nullopt;
  }
  return run.Result();
}

}  // namespace ricochet
