#pragma once
// The space a ball can still reach while it goes on along a straight line: rolling on
// flat floors, or carried by belts that run its way, until a wall square across its
// line stops it. A bomb on a running belt rides on for seconds, and a bomb pushed away
// rolls on for longer still, without ever leaving that line: the level solver keeps
// bullets and moving props away from the line instead of waiting for the ball.
#include "engine/core/math.h"
#include "game/mover_sweep.h"

namespace engine {
class Rigidbody;
}

namespace ricochet {

class GameManager;

// The line a ball keeps to: the box round it (`sweep.own` the ball), and what bounded it.
struct RollingLine {
  MoverSweep sweep;
  engine::Vector3 dir{0.0f};  // the way along it, flat
  float sideways = 0.0f;      // the most sideways speed it was bounded for
  float energy = 0.0f;  // the most energy per unit mass the ball may have on it
  float lowest = 0.0f;  // the top of the lowest floor under it
};

// The line `body` keeps to for the next `seconds`; false when it does not keep to one
// so: it is not a lone ball free of joints under gravity, it moves or spins off its line
// or back along it, its way meets anything but flat floors, belts running its way and a
// wall square across it, or its energy could set it off (a bomb).
bool RollingReach(const GameManager& game, const engine::Rigidbody& body, float seconds, RollingLine& line);

// Whether `body` is on `line` still, as the line was bounded: within its box, going on
// along it and with no more energy.
bool StaysOnLine(const engine::Rigidbody& body, const RollingLine& line);

}  // namespace ricochet
