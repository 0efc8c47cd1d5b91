#pragma once
// The space a moving thing can reach: a box, or for a prop carried round an upright
// pivot that box cut down to a ring round the pivot.
#include "engine/physics/collider.h"

namespace engine {
class Rigidbody;
}

namespace ricochet {

// The space one collider of a moving prop can reach: a box, or for a prop carried round
// an upright pivot that box cut down to the ring round the pivot between two distances.
struct MoverSweep {
  engine::Bounds box;
  bool ring = false;
  engine::Vector3 pivot{0.0f};
  float inner = 0.0f;
  float outer = 0.0f;
  // The loose body whose own way this is (rolling_reach.h), which it does not push.
  const engine::Rigidbody* own = nullptr;
};

// Whether two boxes share a point.
inline bool BoxesOverlap(const engine::Bounds& a, const engine::Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

}  // namespace ricochet
