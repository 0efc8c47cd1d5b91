#pragma once
// How the menus count a mode's levels: its rows of the level select, 32 levels a row in
// CLASSIC and 16 in the other modes.
#include <vector>

#include "config/config_item_data.h"
#include "defs/game_types.h"

namespace ricochet {

inline int LevelsPerRow(GAME_TYPE mode) { return mode == GAME_TYPE::CLASSIC ? 32 : 16; }

inline const std::vector<LevelLineInfo>& ModeRows(const ConfigItemData& config, GAME_TYPE mode) {
  switch (mode) {
    case GAME_TYPE::BOOM: return config.bombLineInfo;
    case GAME_TYPE::RESCUE: return config.rescueLineInfo;
    case GAME_TYPE::SURVIVAL: return config.survivalLineInfo;
    case GAME_TYPE::MISSION: return config.missionLineInfo;
    default: return config.classicLineInfo();
  }
}

inline int ModeLevelCount(const ConfigItemData& config, GAME_TYPE mode) {
  return static_cast<int>(ModeRows(config, mode).size()) * LevelsPerRow(mode);
}

}  // namespace ricochet
