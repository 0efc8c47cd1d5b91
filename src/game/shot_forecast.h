#pragma once
// What a bullet in flight can still do, foreseen from the level as it stands. A bullet
// flies straight and bounces off walls without changing them, and walls never move: its
// steps can be played ahead with the very rays it will cast, for as long as they meet
// nothing or walls only, until its bounces or its life run out. When that path meets no
// other thing, passes no other thing closely, and crosses none of the space the level's
// moving props sweep, the bullet can change nothing more. The level solver ends its tries
// on it. Outside SURVIVAL the bullet flies through its own shooter without harm; a step
// that may meet the shooter is played both ways, through it and past it.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "game/mover_reach.h"

namespace ricochet {

class BulletCtl;
class GameManager;
class ObjRoot;

// Anything but a wall this close beside a leg of the path may yet be grazed: a body lying
// "still" may creep by a little before the bullet comes by.
inline constexpr float kShotGrazeMargin = 0.05f;

// In how many of its steps `bullet` may meet anything but a wall, or any of `reach`, at
// the earliest, or pass anything but a wall within `graze`; -1 when its bounces or its
// life run out first. Costs a ray per step of the flight foreseen.
int StepsUntilShotMatters(const BulletCtl& bullet, const std::vector<MoverSweep>& reach, float graze = kShotGrazeMargin);

// What `bullet` meets first, when it surely meets it: its flight ahead meets walls only
// (clear of `reach`, passing nothing else within `graze`) until a step whose ray, and the
// rays `graze` beside it, all meet that object first, within the steps the
// bullet surely lives. `target` is null when the flight may meet anything else first,
// forks at the shooter, or meets nothing surely; `step` is the step of its first meet of
// anything as StepsUntilShotMatters counts (-1 when none), before which the answer stays.
struct CertainHit {
  const ObjRoot* target = nullptr;
  int step = -1;
};
CertainHit CertainFirstHit(const BulletCtl& bullet, const std::vector<MoverSweep>& reach, float graze = kShotGrazeMargin);

// One try's forecasts, kept while they hold: a bullet foreseen to meet something at some
// step is not foreseen again before that step has come.
class ShotForecasts {
 public:
  // Whether `bullet` may still meet something; `step` counts the physics steps so far.
  bool MayStillMatter(const BulletCtl& bullet, const std::vector<MoverSweep>& reach, int64_t step,
                      float graze = kShotGrazeMargin);

 private:
  struct Known {
    engine::ObjectId bullet;
    int64_t until;  // the physics step before which it is not foreseen again
  };
  std::vector<Known> known_;
};

}  // namespace ricochet
