#pragma once
// Whether the burst of a thrown projectile decides the try before its fuse has burnt
// down. A projectile that has landed, with nothing in the level able to move it or
// anything near it, bursts within the reach its energy gives it (one lying still:
// where it lies, give or take its last creep). Its blast then reaches what the
// explosion's own query finds (GameManager::FindBlastTargets, the list the explosion
// acts on), each after its distance over the wave's speed. When every object it acts
// on is a live character and those deaths decide the level (a hostage dies: a loss;
// the last enemies die with no hostage before them: a win), the outcome and the kills
// it brings are known now.
#include <optional>

#include "engine/core/math.h"

namespace ricochet {

class GameManager;
class MoonieCtl;

struct BlastForecast {
  bool win = false;  // a win; else a hostage dies first and the level is lost
  int kills = 0;     // enemies the blast kills by the frame the outcome is decided
};

// Where a projectile may be when its fuse ends: within `spread` of the segment.
struct BurstRegion {
  engine::Vector3 from{0.0f};
  engine::Vector3 to{0.0f};
  float spread = 0.0f;
};

// The outcome the blast of `moonie` decides when it bursts somewhere in `region`, or
// nothing when that is not sure: anything else in the level moves or could (a moving
// prop, a belt, a body in motion), the blast would act on something but live characters
// (a pane, a bomb, a box, a cart, a toy, pieces) or might miss one it could meet, the
// order of the deaths is too close to call, or the blast leaves the level undecided.
// The caller vouches for the region: nothing the projectile may touch on its way there
// reacts to it.
std::optional<BlastForecast> ForecastBlast(const GameManager& game, const MoonieCtl& moonie, const BurstRegion& region);

// The outcome the blast of the one live projectile decides, once it has landed and its
// burst region is known (LandedBurstRegion: within its energy's reach, with only still
// scenery there); nothing when it is not, when several are live, or as ForecastBlast.
// Call it with the rest of the level at rest (LevelStill), outside a win already decided.
std::optional<BlastForecast> ForecastThrownBlast(const GameManager& game);

}  // namespace ricochet
