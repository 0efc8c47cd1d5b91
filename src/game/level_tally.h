#pragma once
// What shots have done to the level on screen, and whether anything in it can still
// change on its own. The level solver scores its tries with the tally and ends a try
// once the level is at rest.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "game/game_manager.h"
#include "game/mover_reach.h"
#include "game/shot_forecast.h"

namespace ricochet {

struct LevelTally {
  int kills = 0;          // enemies dead (hostages never count)
  int glassBroken = 0;
  int bombsGoneOff = 0;
  int triggersFired = 0;
  int toysPlayed = 0;

  // Everything but the kills: the props a shot has set going.
  int changes() const { return glassBroken + bombsGoneOff + triggersFired + toysPlayed; }
};

LevelTally TallyLevel(const GameManager& game);

// The loose bodies of one try (shattered pieces aside), watched frame by frame. A body
// that is awake counts as lying still only once it has been slower than 5 cm/s for
// several frames running without speeding up: a swing passing its turning point, or a
// prop only beginning to tip over, is slow for a moment but not at rest. A body just
// woken (pushed, reached by a blast) has no such record yet. A cart's speed is its speed
// along its rails. The bodies moving props drive
// along their lines are the props' (mover_reach.h), not loose ones.
class LooseBodyWatch {
 public:
  static constexpr int kFrames = 6;

  // Notes this frame's speeds; once per frame of the try.
  void Observe(const GameManager& game);
  bool AllStill() const { return unsettled_.empty(); }
  // This frame's awake bodies that do not lie still.
  const std::vector<UnsettledBody>& unsettled() const { return unsettled_; }

 private:
  struct Track {
    engine::ObjectId body;
    float speeds[kFrames] = {};  // the last frames' speeds, newest at `(seen - 1) % kFrames`
    int seen = 0;                // frames observed in a row
    bool pending = false;        // something acts on it at the next step
    bool cart = false;           // a cart on rails (its sideways speed does not count)
  };
  std::vector<Track> tracks_;
  std::vector<Track> next_;  // this frame's, swapped in
  std::vector<engine::PhysicsWorld::AwakeBody> awake_;  // this frame's awake bodies, storage reused
  std::vector<const engine::Rigidbody*> driven_;         // this frame's driven bodies, storage reused
  std::vector<UnsettledBody> unsettled_;
};

// No bullet that may still meet something (shot_forecast.h) is in flight, no blast wave
// is on its way (a pending win or out-of-bullets loss aside; calls that only switch a
// sound on do not count), every loose body lies still (thrown projectiles aside) or
// rolls on along a line of bare floor into a wall (rolling_reach.h), and no moving prop
// can reach one, nor be pushed off its way.
bool LevelStill(const GameManager& game, const LooseBodyWatch& bodies, ShotForecasts& shots, MoverReachCache& movers);
// Thrown projectiles are judged apart, once the rest is still (throw_forecast.h).

}  // namespace ricochet
