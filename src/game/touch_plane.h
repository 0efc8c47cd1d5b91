#pragma once
// The level's touch plane (layer 14): the invisible surface the camera's touch rays meet.
#include <optional>

#include "engine/core/math.h"

namespace ricochet {

// The point of the touch plane straight below (x, z), if the level has one there.
std::optional<engine::Vector3> TouchPlanePointBelow(float x, float z);

}  // namespace ricochet
