#include "game/level_tally.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "defs/game_define.h"
#include "game/mover_reach.h"
#include "game/shot_forecast.h"
#include "objects/bomb.h"
#include "objects/enemy_ctl.h"
#include "objects/glass.h"
#include "objects/move_item.h"
#include "objects/toy_root.h"
#include "objects/trolley.h"
#include "objects/trigger_root.h"
#include "shooting/bullet_ctl.h"

namespace ricochet {

LevelTally TallyLevel(const GameManager& game) {
  LevelTally tally;
  for (const EnemyCtl* enemy : game.enemyPool().EnableList()) {
    if (enemy != nullptr && !enemy->isHostage && enemy->IsDie) ++tally.kills;
  }
  for (const Glass* glass : game.glassPool().EnableList()) {
    if (glass != nullptr && glass->IsDie) ++tally.glassBroken;
  }
  for (const Bomb* bomb : game.bombPool().EnableList()) {
    if (bomb != nullptr && bomb->IsDie) ++tally.bombsGoneOff;
  }
  for (const TriggerRoot* trigger : game.triggerPool().EnableList()) {
    if (trigger != nullptr && trigger->isTriggerEnabled) ++tally.triggersFired;
  }
  for (const ToyRoot* toy : game.toyPool().EnableList()) {
    if (toy != nullptr && toy->IsToyEnabled) ++tally.toysPlayed;
  }
  return tally;
}

namespace {

// Bodies slower than this (m/s, rad/s) may be lying still.
constexpr float kRestSpeed = 0.05f;
constexpr uint32_t kMoonieLayer = 1u << GameDefine::LAYER_MOONIE_num;
// How much a resting body's speed may rise over the watched frames (contact jitter).
constexpr float kRestJitter = 1e-3f;

// A cart rolls only along its rails: its speed along them, up or down, and its turning.
// Jammed between walls, it may be jostled sideways step after step without ever going
// anywhere; its own step takes the sideways part of its speed off again.
float CartSpeed(const engine::Rigidbody& body) {
  const engine::Transform* at = body.transform();
  const engine::Vector3 velocity = body.velocity();
  return std::max({std::abs(glm::dot(velocity, at->forward())), std::abs(glm::dot(velocity, at->up())),
                   glm::length(body.angularVelocity())});
}

}  // namespace

void LooseBodyWatch::Observe(const GameManager& game) {
  unsettled_.clear();
  const engine::PhysicsWorld* physics = engine::Engine::Current().GetModule<engine::PhysicsWorld>();
  if (physics == nullptr) {
    tracks_.clear();
    return;
  }
  // Shattered pieces (and the characters' loose skins) harm nothing: they may tumble on.
  // Thrown projectiles on their fuse are judged by ThrowsCannotMatter.
  physics->AwakeBodies(~(GameDefine::LAYER_CRASH_OBJ | kMoonieLayer), awake_);
  driven_.clear();
  for (const MoveItem* mover : game.moveItemPool().EnableList()) {
    if (const engine::Rigidbody* body = mover != nullptr ? DrivenBody(*mover) : nullptr) driven_.push_back(body);
  }
  // The bodies come in the world's order, which changes little from frame to frame: the
  // tracks are kept in it, so each is found where the last one was.
  next_.clear();
  size_t hint = 0;
  for (const engine::PhysicsWorld::AwakeBody& body : awake_) {
    if (std::find(driven_.begin(), driven_.end(), body.body) != driven_.end()) continue;
    Track track;
    track.body = body.body->Id();
    for (size_t k = 0; k < tracks_.size(); ++k) {
      const size_t i = (hint + k) % tracks_.size();
      if (tracks_[i].body == track.body) {
        track = tracks_[i];
        hint = i + 1;
        break;
      }
    }
    if (track.seen == 0) track.cart = body.body->gameObject()->GetComponent<Trolley>() != nullptr;
    const float newest = track.cart ? CartSpeed(*body.body) : body.speed;
    track.speeds[track.seen % kFrames] = newest;
    ++track.seen;
    track.pending = body.pending;
    bool still = !track.pending && track.seen >= kFrames;
    const float oldest = track.speeds[track.seen % kFrames];
    for (int i = 0; still && i < kFrames; ++i) still = track.speeds[i] < kRestSpeed;
    if (!still || newest > oldest + kRestJitter) unsettled_.push_back({body.body, track.pending});
    next_.push_back(track);
  }
  std::swap(tracks_, next_);
}

bool LevelStill(const GameManager& game, const LooseBodyWatch& bodies, ShotForecasts& shots, MoverReachCache& movers) {
  engine::Engine& engine = engine::Engine::Current();
  // Calls that only switch a sound on or start one late cannot change the outcome.
  if (engine.delayedCalls().PendingPlayCount() > static_cast<size_t>(game.pendingOutcomeCalls())) return false;
  // Moving props go on by themselves: into a bullet's way perhaps, or against a body;
  // so do balls rolling on along their lines.
  const std::vector<MoverSweep>* reach = movers.Reach(game, bodies.unsettled());
  if (reach == nullptr) return false;
  const engine::PhysicsWorld* physics = engine.GetModule<engine::PhysicsWorld>();
  const int64_t step = physics != nullptr ? physics->stepCount() : 0;
  for (const BulletCtl* bullet : game.bulletPool().EnableObjList()) {
    if (bullet->gameObject()->activeSelf() && shots.MayStillMatter(*bullet, *reach, step)) return false;
  }
  return !MoverMayPush(*reach);
}

}  // namespace ricochet
