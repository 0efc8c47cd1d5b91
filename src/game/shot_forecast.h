#pragma once
// What a bullet in flight can still do, foreseen from the level as it stands. A bullet
// flies straight and bounces off walls without changing them, and walls never move: its
// steps can be played ahead with the very rays it will cast, for as long as they meet
// nothing or walls only, until its bounces or its life run out. When that path meets no
// other thing, passes no other thing closely, and crosses none of the space the level's
// moving props sweep, the bullet can change nothing more. The level solver ends its tries
// on it.
#include <vector>

#include <cstdint>

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace ricochet {

class BulletCtl;
class GameManager;

// The space one collider of a moving prop can reach: a box, or for a prop carried round
// an upright pivot the ring of that box round the pivot between two distances from it.
struct MoverSweep {
  engine::Bounds box;
  bool ring = false;
  engine::Vector3 pivot{0.0f};
  float inner = 0.0f;
  float outer = 0.0f;
};

// The space each moving prop that is under way can reach: the box each of its colliders
// sweeps along a sliding prop's line, or the ring it sweeps round a carried prop's pivot.
// Props that are not moving are left out: they stand like walls until a trigger starts
// them, and a trigger is something a path meets.
std::vector<MoverSweep> MoverReach(const GameManager& game);

// Whether a moving prop's reach holds a loose body that it may push (shattered pieces
// aside): a box, a bomb, the shooter, an enemy or a hostage.
bool MoverMayPush(const std::vector<MoverSweep>& reach);

// In how many of its steps `bullet` may meet anything but a wall, or any of `reach`, at
// the earliest; -1 when its bounces or its life run out first. Costs a ray per step of
// the flight foreseen.
int StepsUntilShotMatters(const BulletCtl& bullet, const std::vector<MoverSweep>& reach);

// One try's forecasts, kept while they hold: a bullet foreseen to meet something at some
// step is not foreseen again before that step has come.
class ShotForecasts {
 public:
  // Whether `bullet` may still meet something; `step` counts the physics steps so far.
  bool MayStillMatter(const BulletCtl& bullet, const std::vector<MoverSweep>& reach, int64_t step);

 private:
  struct Known {
    engine::ObjectId bullet;
    int64_t until;  // the physics step before which it is not foreseen again
  };
  std::vector<Known> known_;
};

}  // namespace ricochet
