#include "game/blast_forecast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "defs/game_define.h"
#include "game/game_manager.h"
#include "game/throw_forecast.h"
#include "objects/belt.h"
#include "objects/enemy_ctl.h"
#include "objects/move_item.h"
#include "shooting/moonie_ctl.h"

namespace ricochet {
namespace {

using engine::Vector3;

// Bodies slower than this (m/s) count as lying still here: a fifth of what LevelStill
// allows, so that what they may creep while the fuse burns stays small.
constexpr float kRestSpeed = 0.01f;
// Room for what the bounds leave out: the frame a call runs in and one more physics step.
constexpr float kTimeSlack = 2.0f / 60.0f;
constexpr float kSpeedFactor = 1.1f;
// How far pieces must stay from what they could knock.
constexpr float kClearance = 0.05f;
// Two calls due this much apart in real time run in the frames their order says
// (the clocks add up in doubles; the distances are floats).
constexpr double kClockSlack = 1e-4;
// The push a character's pieces get as it breaks (CrashItem::EnableCrash and
// EnableBlowUpCrash): an explosion force of this strength for one physics step.
constexpr float kPieceBlowStrength = 100.0f;

const uint32_t kMoonieLayer = 1u << GameDefine::LAYER_MOONIE_num;

bool Moves(const engine::Collider& collider) {
  const engine::Rigidbody* body = collider.attachedRigidbody();
  return body != nullptr && !body->isKinematic();
}

// The one projectile still on its fuse, or none when there are none or several.
const MoonieCtl* LiveMoonie(const GameManager& game) {
  const MoonieCtl* live = nullptr;
  for (const MoonieCtl* moonie : game.mooniePool().EnableObjList()) {
    if (!moonie->gameObject()->activeSelf() || moonie->isExploded) continue;
    if (live != nullptr) return nullptr;
    live = moonie;
  }
  return live;
}

// Nothing but the projectile can move by itself or is moving: props and belts that run
// could carry it or a character, a body in motion (pieces too) could strike it.
bool RestStill(const GameManager& game) {
  for (const MoveItem* mover : game.moveItemPool().EnableList()) {
    if (mover->isEnableMove) return false;
  }
  for (const Belt* belt : game.beltItemPool().EnableList()) {
    if (belt->isEnableMove) return false;
  }
  const engine::PhysicsWorld* physics = engine::Engine::Current().GetModule<engine::PhysicsWorld>();
  if (physics == nullptr) return false;
  static thread_local std::vector<engine::PhysicsWorld::AwakeBody> awake;
  physics->AwakeBodies(~kMoonieLayer, awake);
  return std::all_of(awake.begin(), awake.end(),
                     [](const engine::PhysicsWorld::AwakeBody& body) { return body.speed <= kRestSpeed; });
}

// When the wave meets one target: its due times (seconds after the burst) while the
// burst point may lie anywhere within `drift` of where the projectile is now.
struct Arrival {
  const EnemyCtl* enemy = nullptr;
  double earliest = 0.0;
  double latest = 0.0;
};

// Whether pieces of the characters broken before the outcome's frame could set
// anything going before it: they fly at most as fast as the blow on them gives (plus
// the fall), for at most `window`, and knock only what they reach. Characters ignore
// pieces in their knock test, bombs and panes too; a character they strike is pushed by
// no more than the momentum the blows gave every piece, which must stay well below
// what could break it by a knock within the window. Anything else within reach (a loose
// prop, a trigger) could be set going: then the forecast is not sure.
bool PiecesHarmless(const std::vector<const EnemyCtl*>& broken, double window) {
  if (broken.empty()) return true;
  const float dt = engine::Time::fixedDeltaTime();
  const float g = glm::length(engine::Physics::gravity());
  const float t = static_cast<float>(window) + kTimeSlack;
  float momentum = 0.0f;
  float fastest = 0.0f;
  for (const EnemyCtl* enemy : broken) {
    for (const auto& piece : enemy->rigidbodyList) {
      const engine::Rigidbody* body = piece.Get();
      if (body == nullptr) continue;
      if (body->mass() <= 0.0f) return false;
      momentum += kPieceBlowStrength * dt;
      fastest = std::max(fastest, kPieceBlowStrength * dt / body->mass());
    }
  }
  const float reach = (fastest * kSpeedFactor) * t + 0.5f * g * t * t + kClearance;
  constexpr int kMaxColliders = 64;
  std::array<engine::Collider*, kMaxColliders> found{};
  for (const EnemyCtl* enemy : broken) {
    const engine::Collider* body = enemy->sourceCollider.Get();
    if (body == nullptr) return false;
    const engine::Bounds bounds = body->bounds();
    const int count = engine::Physics::OverlapSphereNonAlloc(bounds.center(), glm::length(bounds.size()) * 0.5f + reach, found.data(),
                                                             kMaxColliders, ~(GameDefine::LAYER_TOUCH_LAYER | GameDefine::LAYER_CRASH_OBJ),
                                                             engine::QueryTriggerInteraction::Collide);
    if (count >= kMaxColliders) return false;
    for (int i = 0; i < count; ++i) {
      const engine::Collider* collider = found[i];
      if (collider == nullptr) continue;
      if (collider->isTrigger()) return false;
      if (!Moves(*collider)) continue;
      const auto* struck = dynamic_cast<const EnemyCtl*>(collider->gameObject()->GetComponentInParent<ObjRoot>());
      if (struck == nullptr || struck->IsDie) return false;
      const engine::Rigidbody* own = collider->attachedRigidbody();
      const float gained = momentum / std::max(own->mass(), 1e-6f) + g * t;
      if (gained * kSpeedFactor >= struck->crashSpeed) return false;
    }
  }
  return true;
}

// The distance from `p` to the segment `a`-`b`.
float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

}  // namespace

std::optional<BlastForecast> ForecastBlast(const GameManager& game, const MoonieCtl& moonie, const BurstRegion& region) {
  if (game.passLevelFlag() || game.failLevelFlag() || !RestStill(game)) return std::nullopt;
  // The rest of the level lies still but for bodies creeping slower than kRestSpeed
  // (RestStill; LevelStill's watch has seen them slow down or hold their speed); until
  // the burst and its wave they may creep this far, nearer to the blast or away.
  const float radius = moonie.radius;
  const float waveSpeed = game.settings().bombSpeed;
  const float waveTime = (waveSpeed > 0.0f ? (radius + region.spread) * 1.5f / waveSpeed : 0.0f) + kTimeSlack;
  const float creep = kRestSpeed * (std::max(moonie.explodeTime - moonie.timeCount, 0.0f) + kTimeSlack + waveTime);
  const float spread = region.spread + creep;

  // What the burst meets, wherever in the region it happens. Every collider the blast's
  // sphere can meet lies in one of the larger spheres along the segment (each reaches
  // over the spread and half the gap to the next); fewer colliders there than the query's
  // buffer holds means the burst's own query drops none. A collider met by the smaller
  // spheres at both ends is met all along the segment (the distance to a convex shape,
  // and every collider is one, is convex along a line), and so from anywhere within the
  // spread of it. The objects the larger spheres find acting on, only as a live
  // character breaks, must be among those surely met. The projectile's own collider is
  // off when it bursts; it acts on nothing.
  static thread_local std::array<engine::Collider*, GameManager::kExploreBufferSize> colliders;
  static thread_local std::vector<BlastTarget> outer, possible;
  const float length = glm::distance(region.from, region.to);
  constexpr float kGap = 0.25f;
  const int samples = std::max(1, static_cast<int>(std::ceil(length / (2.0f * kGap))));
  possible.clear();
  for (int i = 0; i < samples; ++i) {
    const float t = samples == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(samples - 1);
    const Vector3 at = glm::mix(region.from, region.to, t);
    const float step = samples == 1 ? length * 0.5f : length / (2.0f * static_cast<float>(samples - 1));
    if (game.FindBlastTargets(at, radius + spread + step, colliders, outer) >= GameManager::kExploreBufferSize) {
      return std::nullopt;
    }
    for (const BlastTarget& target : outer) {
      if (target.effect == BlastEffect::None) continue;
      if (target.effect != BlastEffect::Crash) return std::nullopt;
      if (std::none_of(possible.begin(), possible.end(), [&](const BlastTarget& t2) { return t2.obj == target.obj; })) {
        possible.push_back(target);
      }
    }
  }
  static thread_local std::vector<const engine::Collider*> sure;
  sure.clear();
  const float inner = std::max(radius - spread, 0.0f);
  const int atFrom = game.FindBlastTargets(region.from, inner, colliders, outer);
  sure.assign(colliders.begin(), colliders.begin() + std::min(atFrom, GameManager::kExploreBufferSize));
  if (region.to != region.from) {
    const int atTo = game.FindBlastTargets(region.to, inner, colliders, outer);
    std::erase_if(sure, [&](const engine::Collider* c) {
      return std::find(colliders.begin(), colliders.begin() + std::min(atTo, GameManager::kExploreBufferSize), c) ==
             colliders.begin() + std::min(atTo, GameManager::kExploreBufferSize);
    });
  }

  std::vector<Arrival> enemies, hostages;
  for (const BlastTarget& target : possible) {
    if (target.effect != BlastEffect::Crash) return std::nullopt;
    const auto* enemy = dynamic_cast<const EnemyCtl*>(target.obj);
    // A death that runs callbacks (a rope letting go) sets more going.
    if (enemy == nullptr || enemy->IsDie || !enemy->onDie.empty()) return std::nullopt;
    if (std::none_of(sure.begin(), sure.end(), [&](const engine::Collider* c) {
          return c != nullptr && c->gameObject()->GetComponentInParent<ObjRoot>() == target.obj;
        })) {
      return std::nullopt;
    }
    Arrival arrival{enemy, 0.0, 0.0};
    if (waveSpeed > 0.0f) {
      const double nearest = DistanceToSegment(target.where, region.from, region.to) - spread;
      const double farthest = std::max(glm::distance(target.where, region.from), glm::distance(target.where, region.to)) + spread;
      arrival.earliest = std::max(nearest, 0.0) / waveSpeed - kClockSlack;
      arrival.latest = farthest / waveSpeed + kClockSlack;
    }
    (enemy->isHostage ? hostages : enemies).push_back(arrival);
  }

  // A call runs in the first frame whose real time reaches its due time: one due no
  // later than another runs no later, one due more than a frame later runs later.
  const double frame = engine::Time::unscaledDeltaTime();
  const int needed = static_cast<int>(game.enemyPool().EnableList().size()) - game.rescuePersonNum() - game.activeEnemyNum();
  BlastForecast forecast;
  std::vector<const EnemyCtl*> brokenBefore;
  if (hostages.empty()) {
    // The level is won in the frame the last of them dies (a kill short of that leaves
    // it undecided, which the rest of the try decides).
    if (enemies.empty() || static_cast<int>(enemies.size()) < needed) return std::nullopt;
    double lastLatest = 0.0;
    for (const Arrival& a : enemies) lastLatest = std::max(lastLatest, a.latest);
    // Any but the last may die in an earlier frame, its pieces flying meanwhile.
    if (enemies.size() > 1) {
      for (const Arrival& a : enemies) brokenBefore.push_back(a.enemy);
    }
    if (!PiecesHarmless(brokenBefore, lastLatest)) return std::nullopt;
    forecast.win = true;
    forecast.kills = static_cast<int>(enemies.size());
    return forecast;
  }
  // A hostage's death loses the level in its frame, with the kills of that frame and
  // before; the last enemy dying in a frame before every hostage wins it first.
  double firstEarliest = hostages.front().earliest, firstLatest = hostages.front().latest;
  for (const Arrival& a : hostages) {
    firstEarliest = std::min(firstEarliest, a.earliest);
    firstLatest = std::min(firstLatest, a.latest);
  }
  int before = 0;
  bool allStrictlyBefore = true;
  for (const Arrival& a : enemies) {
    if (a.latest <= firstEarliest) {
      ++before;
      allStrictlyBefore = allStrictlyBefore && a.latest + frame < firstEarliest;
      brokenBefore.push_back(a.enemy);
    } else if (a.earliest <= firstLatest + frame) {
      return std::nullopt;  // in the hostage's frame or not: too close to call
    }
  }
  if (!PiecesHarmless(brokenBefore, firstLatest)) return std::nullopt;
  if (before >= needed) {
    // Every enemy dies no later than the first hostage: a win only when surely sooner.
    if (!allStrictlyBefore) return std::nullopt;
    forecast.win = true;
  }
  forecast.kills = before;
  return forecast;
}

std::optional<BlastForecast> ForecastThrownBlast(const GameManager& game) {
  if (game.passLevelFlag() || game.failLevelFlag()) return std::nullopt;
  const MoonieCtl* moonie = LiveMoonie(game);
  if (moonie == nullptr) return std::nullopt;
  // The region first: most frames it is not looked for, and then nothing else is.
  const std::optional<BurstRegion> region = LandedBurstRegion(game, *moonie);
  if (!region) return std::nullopt;
  return ForecastBlast(game, *moonie, *region);
}

}  // namespace ricochet
