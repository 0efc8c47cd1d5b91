#pragma once
// Looks of the skin and gun buttons. Pictures are sprite names.
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "config/json_glm.h"

namespace ricochet {

struct SkinButtonConfig {
  std::string normalBG;  // background of a skin not in use
  std::string usedBG;    // background of the skin in use
  glm::vec4 activeBGColor{1.0f};
  glm::vec4 activeShadowColor{1.0f};
  glm::vec4 deactiveBGColor{1.0f};
  glm::vec4 deactiveShadowColor{1.0f};
  std::vector<std::string> skinIcons;  // one per character skin index
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SkinButtonConfig, normalBG, usedBG, activeBGColor, activeShadowColor,
                                                deactiveBGColor, deactiveShadowColor, skinIcons)

}  // namespace ricochet
