#include "game/level_tally.h"

#include "game/throw_forecast.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "defs/game_define.h"
#include "objects/bomb.h"
#include "objects/enemy_ctl.h"
#include "objects/glass.h"
#include "objects/toy_root.h"
#include "objects/trigger_root.h"
#include "shooting/bullet_ctl.h"
#include "shooting/moonie_ctl.h"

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

// Bodies slower than this (m/s, rad/s) count as lying still.
constexpr float kRestSpeed = 0.05f;
constexpr uint32_t kMoonieLayer = 1u << GameDefine::LAYER_MOONIE_num;

// A bullet flies straight between bounces, its rays each a stretch of this one: when
// this one meets nothing, in a world where nothing moves, the bullet never will.
bool MayStillHit(const BulletCtl& bullet) {
  const engine::Vector3 from = bullet.transform()->position() - bullet.curDir * bullet.lastLength;
  return engine::Physics::Raycast(from, bullet.curDir, 1000.0f, bullet.bulletHitLayer);
}

}  // namespace

bool LevelAtRest(const GameManager& game) {
  engine::Engine& engine = engine::Engine::Current();
  if (engine.delayedCalls().PendingCount() > static_cast<size_t>(game.pendingOutcomeCalls())) return false;
  const engine::PhysicsWorld* physics = engine.GetModule<engine::PhysicsWorld>();
  // Shattered pieces (and the characters' loose skins) harm nothing: they may tumble on.
  // Thrown projectiles on their fuse are judged by ThrowsCannotMatter below.
  if (physics != nullptr && physics->movingBodyCount(kRestSpeed, ~(GameDefine::LAYER_CRASH_OBJ | kMoonieLayer)) > 0) return false;
  // Movers and toys move by themselves, into a bullet's way perhaps.
  const bool worldStill = game.moveItemPool().EnableList().empty() && game.toyPool().EnableList().empty();
  for (const BulletCtl* bullet : game.bulletPool().EnableObjList()) {
    if (bullet->gameObject()->activeSelf() && (!worldStill || MayStillHit(*bullet))) return false;
  }
  return ThrowsCannotMatter(game);
}

}  // namespace ricochet
