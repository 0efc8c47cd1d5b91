#pragma once
// Looks of the level select: which theme each row uses, the themes, and the level
// buttons. Pictures are sprite names.
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <string>

#include "config/json_glm.h"

namespace ricochet {

// One row of the level select: 32 levels in CLASSIC, 16 in the other modes.
struct LevelLineInfo {
  int themeIndex = 0;  // index into ConfigItemData::themeInfos
};

struct ThemeInfo {
  std::string name;
  std::string icon;  // may be empty
  std::string BG;
  std::string titleBG;
  glm::vec4 titleColor{1.0f};
  // The scenery prefab ("Environment/" + arena) of the levels in this theme's rows: their
  // surroundings, light and dressed walls, floor and characters. Empty: the bare arena.
  std::string arena;
};

struct LevelItemConfig {
  std::string activeBG;  // unlocked level button
  std::string deactiveBG;  // locked level button
  std::string activeStarBG;
  std::string deactiveStarBG;
  glm::vec4 activeColor{1.0f};
  glm::vec4 deactiveColor{1.0f};
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelLineInfo, themeIndex)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ThemeInfo, name, icon, BG, titleBG, titleColor, arena)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelItemConfig, activeBG, deactiveBG, activeStarBG, deactiveStarBG, activeColor, deactiveColor)

}  // namespace ricochet
