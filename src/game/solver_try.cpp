#include "game/solver_try.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "defs/game_define.h"
#include "game/blast_forecast.h"
#include "game/level_tally.h"
#include "game/throw_forecast.h"
#include "game/untouched_course.h"
#include "shooting/bullet_ctl.h"
#include "shooting/player_boom_ctl.h"
#include "shooting/player_ctl.h"

namespace ricochet {
namespace {

// Aim points lie this far from the shooter (nearer when the touch plane ends sooner):
// far enough that the three decimals of the script keep the heading to a hundredth of a
// degree, near enough to stay on the touch plane behind the shooter too.
constexpr float kAimRadii[] = {3.0f, 1.5f, 0.75f};

bool OnStage(const engine::Vector2& stage) {
  return stage.x >= 0.0f && stage.y >= 0.0f && stage.x <= GameBootstrap::kStageWidth &&
         stage.y <= GameBootstrap::kStageHeight;
}

float Rounded(float value, float unit) { return std::round(value / unit) * unit; }

std::string ShotAction(const GameManager& game, float angle) {
  const PlayerCtl* shooter = game.player();
  if (shooter == nullptr || !shooter->gameObject()->activeInHierarchy()) return {};
  const engine::Vector3 from = shooter->transform()->position();
  const float radians = angle * static_cast<float>(M_PI) / 180.0f;
  for (float radius : kAimRadii) {
    const float x = Rounded(from.x + radius * std::sin(radians), 0.001f);
    const float z = Rounded(from.z + radius * std::cos(radians), 0.001f);
    std::optional<engine::Vector2> stage = HeadlessPlay::AimStagePoint(x, z);
    if (stage && OnStage(*stage)) return fmt::format("shoot {:.3f} {:.3f}", x, z);
  }
  return {};
}

std::string ThrowAction(const GameManager& game, float dx, float dz) {
  const PlayerBoomCtl* thrower = game.playerBoom();
  if (thrower == nullptr || !thrower->gameObject()->activeInHierarchy()) return {};
  const engine::Vector3 from = thrower->transform()->position();
  const float x = Rounded(from.x + dx, 0.01f);
  const float z = Rounded(from.z + dz, 0.01f);
  // Only floor points: a throw elsewhere ends where one onto the floor behind would.
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast({x, from.y + 50.0f, z}, {0.0f, -1.0f, 0.0f}, hit, 100.0f, GameDefine::LAYER_FLOOR)) {
    return {};
  }
  // Points nearer than the shortest throw or beyond the longest all play as that throw.
  engine::Vector3 pullBegin, pullEnd;
  if (!thrower->PlanThrow(x, z, pullBegin, pullEnd)) return {};
  const float pull = glm::length(pullEnd - pullBegin);
  const float shortest = thrower->dragMinLength + 0.01f;
  const float longest = thrower->dragMinLength + thrower->dragLength;
  if (pull <= shortest + 1e-3f || pull >= longest - 1e-3f) return {};
  if (!HeadlessPlay::FloorStagePoint(pullBegin) || !HeadlessPlay::FloorStagePoint(pullEnd)) return {};
  return fmt::format("throw {:.2f} {:.2f}", x, z);
}

}  // namespace

std::string CandidateAction(const GameManager& game, const SolverCandidate& candidate) {
  return candidate.kind == SolverCandidate::Kind::Shot ? ShotAction(game, candidate.angle)
                                                       : ThrowAction(game, candidate.dx, candidate.dz);
}

namespace {

// The stars a win gives: the bullets left, three at most.
int8_t WinStars(const GameManager& game) { return static_cast<int8_t>(std::min(game.curBulletNum(), 3)); }

// The bullet the try's shot fired: the one fired last, after the try began.
const BulletCtl* TryBullet(const GameManager& game, float tryBegan) {
  const BulletCtl* shot = nullptr;
  for (const BulletCtl* bullet : game.bulletPool().EnableObjList()) {
    if (bullet->beginTime > tryBegan && (shot == nullptr || bullet->beginTime > shot->beginTime)) shot = bullet;
  }
  return shot;
}

}  // namespace

TryResult RunTry(PlayRun& run, const GameManager& game, const SolverCandidate& candidate, float at, TryEnd end,
                 UntouchedCourse* course) {
  TryResult result;
  const std::string action = CandidateAction(game, candidate);
  if (action.empty()) {
    result.outcome = TryOutcome::Skipped;
    return result;
  }
  std::strncpy(result.action, action.c_str(), sizeof(result.action) - 1);
  std::string error;
  std::optional<PlayScript> script = PlayScript::Parse(fmt::format("at {:.1f} {}", at, action), "solver", error);
  if (!script) {
    result.outcome = TryOutcome::Skipped;
    return result;
  }
  run.Append(*script);
  const int levelsBefore = run.levelsPassed();
  const double window = at + kTryWindowSeconds;
  // A mission's level won before its last moves on to the next: that step is the outcome.
  const MissionInfo* mission = game.curMissionInfo();
  const bool winEndsRun = game.gameType() != GAME_TYPE::MISSION ||
                          (mission != nullptr && game.curMissionLevel() + 1 >= static_cast<int>(mission->levelId.size()));
  TryOutcome outcome = TryOutcome::Undecided;
  LooseBodyWatch bodies;
  ShotForecasts shots;
  MoverReachCache movers(kTryWindowSeconds);
  JudgedFlights flights;
  // The level must still be still after one more physics step: what a frame sets going
  // (a trigger letting a prop drop, a force added) moves the bodies only at the next step.
  // Thrown projectiles are judged once it is (ThrowsCannotMatter, every few frames).
  const engine::PhysicsWorld* physics = engine::Engine::Current().GetModule<engine::PhysicsWorld>();
  const auto steps = [physics] { return physics != nullptr ? physics->stepCount() : int64_t{0}; };
  int64_t restSeenAt = -1;  // the step count when the level was first seen at rest
  // The course of untouching shots is for shots alone, and is no reference for itself.
  if (candidate.kind != SolverCandidate::Kind::Shot || end == TryEnd::AtWindow) course = nullptr;
  const float tryBegan = engine::Time::time();
  const BulletCtl* shot = nullptr;
  bool shotLooked = false;  // the try's bullet has been looked for, once its shot left
  bool untouched = false;   // the shot is known to act on nothing: the try ends as the course does
  ShotForecasts courseShots;  // the shot's flight judged against the course's loose bodies too
  int forecastKills = 0;    // kills a forecast blast brings after the try stops
  std::optional<UntouchedCourse::Decision> decided;  // the first thing the shot meets decides the level
  int64_t lookAgainAt = 0;
  while (true) {
    if (!run.Step()) {
      const PlayResult played = run.Result();
      outcome = played.outcome == "win" ? TryOutcome::Win : played.outcome == "fail" ? TryOutcome::Fail : TryOutcome::Undecided;
      if (played.stars) result.stars = static_cast<int8_t>(*played.stars);
      break;
    }
    bodies.Observe(game);
    if (game.failLevelFlag()) {
      outcome = TryOutcome::Fail;
      break;
    }
    if (run.levelsPassed() > levelsBefore) {
      outcome = TryOutcome::LevelPassed;
      break;
    }
    if (game.passLevelFlag() && winEndsRun && !run.actionsLeft()) {
      outcome = TryOutcome::Win;
      result.stars = WinStars(game);
      break;
    }
    if (course != nullptr && !run.actionsLeft() && run.elapsed() <= window) {
      if (!shotLooked) {
        shot = TryBullet(game, tryBegan);
        shotLooked = true;
      }
      if (!course->known()) {
        course->Observe(game);
      } else if (shot != nullptr) {
        const std::vector<MoverSweep>* reach = movers.Reach(game);
        if (reach != nullptr && course->ShotStaysUntouching(*shot, *reach, courseShots, steps())) {
          untouched = true;
          break;
        }
        if (reach != nullptr && (decided = course->ShotDecides(game, *shot, *reach, winEndsRun, steps(), lookAgainAt))) break;
      }
    }
    if (game.passLevelFlag() || run.actionsLeft()) {
      restSeenAt = -1;
      continue;
    }
    if (run.elapsed() > window) break;
    if (end == TryEnd::AtWindow) continue;
    if (!LevelStill(game, bodies, shots, movers)) {
      restSeenAt = -1;
    } else if (restSeenAt < 0) {
      restSeenAt = steps();
    } else if (steps() > restSeenAt) {
      if (ThrowsCannotMatter(game, flights)) break;
      // A landed projectile bursts within the reach its energy gives it: when its blast
      // decides the level from anywhere there, the try ends with that outcome.
      if (const std::optional<BlastForecast> blast = ForecastThrownBlast(game);
          blast && (!blast->win || winEndsRun)) {
        outcome = blast->win ? TryOutcome::Win : TryOutcome::Fail;
        if (blast->win) result.stars = WinStars(game);
        forecastKills = blast->kills;
        break;
      }
    }
  }
  const PlayResult played = run.Result();
  const LevelTally tally = TallyLevel(game);
  result.outcome = outcome;
  result.levelsPassed = static_cast<int8_t>(run.levelsPassed());
  result.gameType = static_cast<int8_t>(game.curGameType());
  result.kills = static_cast<int16_t>(played.kills + forecastKills);
  result.changes = static_cast<int16_t>(tally.changes());
  result.bulletsLeft = static_cast<int16_t>(played.bulletsLeft);
  result.stoppedAt = static_cast<float>(run.elapsed());
  result.frames = static_cast<int32_t>(played.frames);
  if (untouched) {
    // Everything but what this try itself played: the course decides it.
    const TryResult& ends = course->end();
    result.outcome = ends.outcome;
    result.stars = ends.stars;
    result.levelsPassed = ends.levelsPassed;
    result.gameType = ends.gameType;
    result.kills = ends.kills;
    result.changes = ends.changes;
    result.bulletsLeft = ends.bulletsLeft;
    result.stoppedAt = std::max(result.stoppedAt, ends.stoppedAt);
  } else if (decided) {
    // As the try would stop at that hit: nothing else changes before it.
    result.outcome = decided->outcome;
    if (decided->outcome == TryOutcome::Win) {
      result.stars = WinStars(game);
      result.kills = static_cast<int16_t>(played.kills + 1);
    }
    result.stoppedAt += static_cast<float>(decided->steps) * engine::Time::fixedDeltaTime();
  } else if (course != nullptr) {
    course->TryEnded(game, shotLooked ? shot : TryBullet(game, tryBegan), result);
  }
  return result;
}

}  // namespace ricochet

