#pragma once
// The main camera's ray through a touch given in stage pixels (y from the top).
#include "engine/core/math.h"

namespace ricochet {

// False when there is no main camera.
bool TouchRay(float stageX, float stageY, engine::Vector3& origin, engine::Vector3& direction);

}  // namespace ricochet
