/*
 * Casts one ray straight down to find the touch plane's point at (x, z).
 */
#include "game/touch_plane.h"

#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "defs/game_define.h"

namespace ricochet {

std::optional<engine::Vector3> TouchPlanePointBelow(float x, float z) {
  engine::RaycastHit hit;
  // The ray covers heights from 500 down to 500 - 1000 = -500; a plane outside them counts as
  // none.
  if (!engine::Physics::Raycast({x, 500.0f, z}, {0.0f, -1.0f, 0.0f}, hit, 1000.0f, GameDefine::LAYER_TOUCH_LAYER)) {
    return std::nullopt;
  }
  return hit.point;
}

}  // namespace ricochet
