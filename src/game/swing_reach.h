#pragma once
// The space a body that can only swing can still reach: a plank on a hinge tied to the
// world. Nothing but gravity drives it, and walls and floors only take energy away (no
// prop bounces), so it never again swings higher than its energy now lets it: knocked
// swinging, it stays within the part of its circle below that height, and once nothing
// but walls and floors lies there it can change nothing, however long it swings on.
#include <vector>

#include "engine/core/math.h"
#include "game/mover_sweep.h"

namespace engine {
class Rigidbody;
}

namespace ricochet {

class GameManager;

// Where a swinging body can reach, and what bounded it.
struct SwingBound {
  std::vector<MoverSweep> sweeps;  // the body's reach (`own` the body)
  float energy = 0.0f;             // the energy (J) above the lowest it can hang at
};

// The reach of `body` swinging on its hinge; false when it is not such a body, or its
// reach holds anything but walls and floors.
bool SwingReach(const GameManager& game, const engine::Rigidbody& body, SwingBound& bound);

// Whether `body` swings as it did when `bound` was worked out, with no more energy.
bool SwingsWithin(const GameManager& game, const engine::Rigidbody& body, const SwingBound& bound);

}  // namespace ricochet
