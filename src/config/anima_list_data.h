#pragma once
// One step of a scripted prop animation.
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <string>

#include "config/json_glm.h"

namespace ricochet {

struct AnimaListData {
  glm::vec3 TargetPos{0.0f};
  glm::vec3 TargetAngle{0.0f};  // Euler angles in degrees
  float UseTime = 0.0f;         // seconds
  std::string AnimaName;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimaListData, TargetPos, TargetAngle, UseTime, AnimaName)

}  // namespace ricochet
