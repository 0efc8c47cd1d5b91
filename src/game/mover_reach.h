#pragma once
// The space the level's moving props can reach from now on. A sliding prop keeps to its
// line, a carried one to the arc its pivot turns it through, and a body driven back and
// forth by velocity to the stretch of its line its timer still takes it over. The level
// solver keeps bullets, loose bodies and thrown bombs' judgement away from that space.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/mover_sweep.h"
#include "game/rolling_reach.h"
#include "game/swing_reach.h"

namespace engine {
class Rigidbody;
}

namespace ricochet {

class GameManager;
class MoveItem;

// An awake loose body that does not lie still, and whether something acts on it at the
// next step.
struct UnsettledBody {
  const engine::Rigidbody* body;
  bool pending;
};

// Whether the sweep and the box share a point.
bool Overlaps(const MoverSweep& sweep, const engine::Bounds& box);
// Whether the segment from `from` along the unit `dir` for `length` passes the sweep.
bool SegmentMeets(const engine::Vector3& from, const engine::Vector3& dir, float length, const MoverSweep& sweep);

// The body a moving prop drives along its line by velocity while it moves, or none (it
// slides or carries by pose, or it waits). Such a body is the prop's, not a loose one.
const engine::Rigidbody* DrivenBody(const MoveItem& mover);

// The space each moving prop that is under way can reach for the next `seconds`: the box
// each of its colliders sweeps along a sliding prop's line, or round a carried prop's
// pivot through the arc it still turns, or along the stretch of line a driven body's
// timer takes it. Props that are not moving are left out: they stand like walls until a
// trigger starts them, and a trigger is something a path meets. False, with `reach` not
// to be used, when a driven body's way cannot be bounded: it is off the speed its timer
// gives it (something pushes it), or its stretch of line meets anything but walls and
// floors, or another prop's reach, by which it might be pushed off it.
bool MoverReach(const GameManager& game, float seconds, std::vector<MoverSweep>& reach);

// Whether a moving prop's reach holds a loose body that it may push (shattered pieces
// aside): a box, a bomb, the shooter, an enemy or a hostage.
bool MoverMayPush(const std::vector<MoverSweep>& reach);

// One try's reach, kept while the moving props stay as they were: which of them move,
// and every driven body on the speed its timer gives it. The reach is bounded over the
// whole of the try's window, so it holds from any later frame too.
class MoverReachCache {
 public:
  explicit MoverReachCache(float seconds) : seconds_(seconds) {}
  // The reach now, or null when it cannot be bounded.
  const std::vector<MoverSweep>* Reach(const GameManager& game);
  // The reach now with the ways the `unsettled` bodies keep to (a ball's line,
  // rolling_reach.h, or a swinging body's reach, swing_reach.h), or null when any of them
  // keeps to none, or one's way meets another's or a prop's reach.
  const std::vector<MoverSweep>* Reach(const GameManager& game, const std::vector<UnsettledBody>& unsettled);

 private:
  struct Mover {
    engine::ObjectId id;
    bool moving = false;
  };
  bool StillAsCached(const GameManager& game) const;

  float seconds_;
  bool valid_ = false;
  bool bounded_ = false;
  std::vector<Mover> movers_;
  std::vector<MoverSweep> reach_;
  // The ways of the unsettled bodies, each kept while its body keeps to it as it did
  // when it was worked out, and while the same belts run.
  struct Bounded {
    engine::ObjectId body;
    bool swings = false;
    RollingLine line;
    SwingBound swing;
  };
  bool StillBounded(const GameManager& game, const Bounded& bounded, const engine::Rigidbody& body) const;
  std::vector<Bounded> ways_;
  std::vector<Bounded> waysNext_;
  int runningBelts_ = -1;
  std::vector<MoverSweep> withWays_;
};

}  // namespace ricochet
