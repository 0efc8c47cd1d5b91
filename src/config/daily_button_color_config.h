#pragma once
// The colours of a daily-bonus day button in one of its states.
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "config/json_glm.h"

namespace ricochet {

struct DailyButtonColorConfig {
  glm::vec4 backgroundColor{1.0f};
  glm::vec4 bottomColor{1.0f};
  glm::vec4 shadowColor{1.0f};
  glm::vec4 rewardIconColor{1.0f};
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DailyButtonColorConfig, backgroundColor, bottomColor, shadowColor, rewardIconColor)

}  // namespace ricochet
