#include "game/level_restart.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace ricochet {

LevelRestart::LevelRestart(GameBootstrap& game) : game_(game) {
  engine::Engine& engine = game_.engine();
  before_.clocks = engine.clocks();
  before_.random = engine::Random::Shared();
  if (const engine::PhysicsWorld* physics = engine.GetModule<engine::PhysicsWorld>()) before_.physicsSteps = physics->stepCount();
  if (engine.delayedCalls().PendingCount() > 0 || engine.tweens().ActiveCount() > 0) {
    engine::Log::Warning("level restart: {} delayed calls and {} tweens pending before the level; restarts drop them",
                         engine.delayedCalls().PendingCount(), engine.tweens().ActiveCount());
  }
}

bool LevelRestart::Begin(GAME_TYPE mode, int level, std::string& error) {
  mode_ = mode;
  level_ = level;
  run_.reset();
  run_ = std::make_unique<PlayRun>(game_);
  return run_->Begin(mode, level, error);
}

bool LevelRestart::Restart(std::string& error) {
  GameManager* manager = game_.gameManager();
  run_.reset();
  if (manager == nullptr) {
    error = "the game is not running";
    return false;
  }
  engine::Engine& engine = game_.engine();
  engine::PhysicsWorld* physics = engine.GetModule<engine::PhysicsWorld>();
  if (physics != nullptr) physics->EmptyBulletWorldBeforeRestart();
  // The level goes as a change of state takes it away: its objects back to their pools,
  // what it had destroyed gone now rather than at the frame's end. Objects beyond a
  // pool's capacity stay too, rather than being destroyed and copied again.
  manager->LeaveLevelKeepingObjects();
  engine.world().FlushDestroyed();
  // The clocks and everything that counts on them as they stood before the level.
  engine.delayedCalls().CancelAll();
  engine.tweens().KillAll();
  engine.RestoreClocks(before_.clocks);
  engine::Random::Shared() = before_.random;
  // Bullet's world as a new one with what stays in it, stepped as far as it had been.
  if (physics != nullptr) {
    physics->ForgetIdleBulletObjects();
    physics->RestartSimulation(before_.physicsSteps);
  }
  // Built again in the next frame, the frame in which the change from the menus builds it.
  manager->EnterLevelNextFrame();
  run_ = std::make_unique<PlayRun>(game_);
  return run_->BeginEntering(mode_, level_, error);
}

}  // namespace ricochet
