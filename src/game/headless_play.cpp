#include "game/headless_play.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/touch_plane.h"
#include "objects/enemy_ctl.h"
#include "shooting/player_boom_ctl.h"

namespace ricochet {
namespace {

// One touch event of the expanded script.
struct TimedTouch {
  float due = 0.0f;        // game seconds since the level started
  int framesAfterPrevious = 0;
  PlayAction::Kind kind = PlayAction::Kind::Down;  // Down, Move, Up, Aim (down at a world point)
  float a = 0.0f;
  float b = 0.0f;
  bool upWhereAimed = false;  // the lift of a shot: where its aim touched
  int line = 0;
  int throwStep = 0;  // a throw's pull: 1 the press, 2 a move, 3 the lift
};

std::vector<TimedTouch> Expand(const PlayScript& script, float& lastDue) {
  std::vector<TimedTouch> touches;
  float cursor = 0.0f;
  for (const PlayAction& action : script.actions) {
    if (action.at) cursor = *action.at;
    switch (action.kind) {
      case PlayAction::Kind::Wait:
        cursor += action.a;
        break;
      case PlayAction::Kind::Throw:
        // Down where the pull begins, out to its end, again once the thrower has
        // turned (its heading sets the throw), then let go. The press waits a frame so
        // that a thrower placed in this level has started up.
        touches.push_back({cursor, 1, PlayAction::Kind::Throw, action.a, action.b, false, action.line, 1});
        touches.push_back({cursor, 1, PlayAction::Kind::Throw, action.a, action.b, false, action.line, 2});
        touches.push_back({cursor, 6, PlayAction::Kind::Throw, action.a, action.b, false, action.line, 2});
        touches.push_back({cursor, 1, PlayAction::Kind::Throw, action.a, action.b, false, action.line, 3});
        break;
      case PlayAction::Kind::Shoot:
        touches.push_back({cursor, 0, PlayAction::Kind::Aim, action.a, action.b, false, action.line});
        touches.push_back({cursor, 1, PlayAction::Kind::Up, 0.0f, 0.0f, true, action.line});
        break;
      default:
        touches.push_back({cursor, 0, action.kind, action.a, action.b, false, action.line});
        break;
    }
  }
  lastDue = cursor;
  return touches;
}

int HostagesAlive(const GameManager& game) {
  int alive = 0;
  for (EnemyCtl* enemy : game.enemyPool.EnableList()) {
    if (enemy != nullptr && enemy->isHostage && !enemy->IsDie) ++alive;
  }
  return alive;
}

}  // namespace

std::string PlayResult::ToJson() const {
  nlohmann::ordered_json j;
  j["mode"] = HeadlessPlay::ModeName(mode);
  j["level"] = level;
  j["outcome"] = outcome;
  j["failType"] = failType ? nlohmann::ordered_json(*failType) : nlohmann::ordered_json(nullptr);
  j["stars"] = stars ? nlohmann::ordered_json(*stars) : nlohmann::ordered_json(nullptr);
  j["bulletsLeft"] = bulletsLeft;
  j["kills"] = kills;
  j["hostages"] = hostages;
  j["time"] = std::round(time * 1000.0) / 1000.0;
  j["frames"] = frames;
  return j.dump();
}

std::optional<engine::Vector2> HeadlessPlay::FloorStagePoint(const engine::Vector3& point) {
  engine::Camera* camera = nullptr;
  if (GameManager* game = GameManager::Instance(); game != nullptr && game->mainCam != nullptr) {
    camera = game->mainCam->GetComponent<engine::Camera>();
  }
  if (camera == nullptr) camera = engine::Camera::main();
  if (camera == nullptr) return std::nullopt;
  const engine::Vector3 screen = camera->WorldToScreenPoint(point);
  if (screen.z <= 0.0f) return std::nullopt;
  return engine::Screen::ScreenToStage({screen.x, static_cast<float>(engine::Screen::height()) - screen.y});
}

std::optional<engine::Vector2> HeadlessPlay::AimStagePoint(float x, float z) {
  // Straight down onto the touch plane, then back up the camera's ray to the screen.
  std::optional<engine::Vector3> point = TouchPlanePointBelow(x, z);
  if (!point) return std::nullopt;
  engine::Camera* camera = nullptr;
  if (GameManager* game = GameManager::Instance(); game != nullptr && game->mainCam != nullptr) {
    camera = game->mainCam->GetComponent<engine::Camera>();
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

std::optional<PlayResult> HeadlessPlay::Run(GameBootstrap& game, GAME_TYPE mode, int level, const PlayScript& script,
                                            std::string& error, int64_t maxFrames) {
  GameManager* manager = game.gameManager();
  engine::Input* input = engine::Input::Get();
  if (manager == nullptr || input == nullptr) {
    error = "the game is not running";
    return std::nullopt;
  }
  std::optional<LevelOutcome> outcome;
  manager->onLevelFinished = [&outcome](const LevelOutcome& finished) { outcome = finished; };
  if (!game.EnterLevel(mode, level)) {
    error = mode == GAME_TYPE::MISSION ? fmt::format("there is no mission {}", level)
                                       : fmt::format("the level could not be entered");
    manager->onLevelFinished = nullptr;
    return std::nullopt;
  }
  if (manager->curLevelData == nullptr) {
    error = fmt::format("there is no {} level {}", ModeName(mode), level);
    manager->onLevelFinished = nullptr;
    return std::nullopt;
  }

  // One frame for the level's objects to start (and the shooter to listen for touches)
  // before the script's clock begins.
  game.Frame();

  float lastDue = 0.0f;
  const std::vector<TimedTouch> touches = Expand(script, lastDue);
  const double start = engine::Time::time();
  const int64_t startFrame = game.frames();
  size_t next = 0;
  int64_t lastTouchFrame = startFrame;
  engine::Vector2 aimedScreen{0.0f};
  std::pair<engine::Vector3, engine::Vector3> throwPull;  // the floor points of the throw under way
  double lastActionTime = 0.0;
  const int64_t frameLimit = maxFrames > 0 ? maxFrames : INT64_MAX;
  // A mission builds level after level; kills count over all of them.
  const LevelData* levelOnScreen = manager->curLevelData;
  int killsInEarlierLevels = 0;
  int killsSeen = 0;

  while (!outcome && game.frames() - startFrame < frameLimit) {
    const double elapsed = engine::Time::time() - start;
    while (next < touches.size()) {
      const TimedTouch& touch = touches[next];
      if (touch.due > elapsed + 1e-6 || game.frames() - lastTouchFrame < touch.framesAfterPrevious) break;
      engine::Vector2 screen{0.0f};
      engine::TouchPhase phase = engine::TouchPhase::Began;
      if (touch.kind == PlayAction::Kind::Throw) {
        PlayerBoomCtl* thrower = manager->playerBoom;
        engine::Vector3 pullBegin, pullEnd;
        std::optional<engine::Vector2> stage;
        if (thrower != nullptr && thrower->gameObject()->activeInHierarchy() &&
            thrower->PlanThrow(touch.a, touch.b, pullBegin, pullEnd)) {
          if (touch.throwStep == 1) throwPull = {pullBegin, pullEnd};
          stage = FloorStagePoint(touch.throwStep == 1 ? throwPull.first : throwPull.second);
        }
        if (!stage) {
          engine::Log::Warning("script line {}: no thrower to throw at ({}, {})", touch.line, touch.a, touch.b);
          ++next;
          continue;
        }
        screen = engine::Screen::StageToScreen(*stage);
        phase = touch.throwStep == 1 ? engine::TouchPhase::Began
                : touch.throwStep == 2 ? engine::TouchPhase::Moved : engine::TouchPhase::Ended;
        input->QueuePointer(phase, screen);
        lastTouchFrame = game.frames();
        lastActionTime = elapsed;
        ++next;
        continue;
      }
      if (touch.kind == PlayAction::Kind::Aim) {
        std::optional<engine::Vector2> stage = AimStagePoint(touch.a, touch.b);
        if (!stage) {
          engine::Log::Warning("script line {}: nothing to aim at under ({}, {})", touch.line, touch.a, touch.b);
          ++next;
          continue;
        }
        screen = engine::Screen::StageToScreen(*stage);
        aimedScreen = screen;
      } else if (touch.upWhereAimed) {
        screen = aimedScreen;
      } else {
        screen = engine::Screen::StageToScreen({touch.a, touch.b});
      }
      if (touch.kind == PlayAction::Kind::Move) phase = engine::TouchPhase::Moved;
      if (touch.kind == PlayAction::Kind::Up) phase = engine::TouchPhase::Ended;
      input->QueuePointer(phase, screen);
      lastTouchFrame = game.frames();
      lastActionTime = elapsed;
      ++next;
    }
    if (next >= touches.size() && elapsed >= std::max<double>(lastDue, lastActionTime) + kIdleSecondsAfterScript) break;
    game.Frame();
    if (manager->curLevelData != levelOnScreen) {
      levelOnScreen = manager->curLevelData;
      killsInEarlierLevels += killsSeen;
    }
    killsSeen = manager->activeEnemyNum;
  }

  PlayResult result;
  result.mode = mode;
  result.level = level;
  if (outcome) {
    result.outcome = outcome->win ? "win" : "fail";
    if (outcome->win) {
      result.stars = outcome->starsOrFailType;
    } else {
      result.failType = outcome->starsOrFailType;
    }
  }
  result.bulletsLeft = manager->curBulletNum;
  result.kills = killsInEarlierLevels + manager->activeEnemyNum;
  result.hostages = HostagesAlive(*manager);
  result.time = engine::Time::time() - start;
  result.frames = game.frames() - startFrame;
  manager->onLevelFinished = nullptr;
  return result;
}

}  // namespace ricochet
