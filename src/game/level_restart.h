#pragma once
// Plays a level again and again in one process: each run begins from the state the first
// one began from. Made while the game stands in no level, it notes the clocks, the shared
// random source and how far the physics world has stepped; `Begin` enters the level;
// `Restart` leaves it the way a change of state leaves a level (its objects go back to
// their pools), sets the clocks and the random source back and drops the pending calls
// and tweens, starts Bullet's world anew with what stays in it, and builds the level
// again in the frame in which the change from the menus built it. The level solver plays its
// one-shot tries this way instead of forking a process per try.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/game_bootstrap.h"
#include "game/play_run.h"

namespace ricochet {

class LevelRestart {
 public:
  // `game` has started and stands in no level.
  explicit LevelRestart(GameBootstrap& game);

  // Enters level `level` of `mode` through a new run (PlayRun::Begin). False, with
  // `error` set, when the level cannot be entered.
  bool Begin(GAME_TYPE mode, int level, std::string& error);
  // Leaves the level of the current run and begins it again, as the first Begin did.
  bool Restart(std::string& error);

  PlayRun& run() { return *run_; }
  GameBootstrap& game() { return game_; }
  const GameManager& manager() const { return *game_.gameManager(); }
  GAME_TYPE mode() const { return mode_; }
  int level() const { return level_; }

 private:
  // Where the game stood before the level: what Restart sets back.
  struct Before {
    engine::Engine::Clocks clocks;
    engine::Random random;
    int64_t physicsSteps = 0;
  };

  GameBootstrap& game_;
  Before before_;
  std::unique_ptr<PlayRun> run_;
  GAME_TYPE mode_ = GAME_TYPE::CLASSIC;
  int level_ = 0;
};

}  // namespace ricochet
