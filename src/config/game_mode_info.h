#pragma once
// Per-mode records: how a mode is unlocked, how it is shown when it unlocks, and the
// argument of the mode-unlock dialog.
#include <nlohmann/json.hpp>

#include <string>

#include "defs/game_types.h"

namespace ricochet {

struct GameModeUnlockCondition {
  int unlockValue = 0;       // total stars, or daily-bonus days taken when dailyUnlock is set
  bool dailyUnlock = false;
  bool useMaxLayout = false;  // wide layout of the mode's main-menu button
};

struct GameModeInfo {
  std::string gameModeIcon;  // sprite name
  std::string gameModeName;
};

struct ModeUnlockParams {
  GAME_TYPE gameType = GAME_TYPE::CLASSIC;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameModeUnlockCondition, unlockValue, dailyUnlock, useMaxLayout)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameModeInfo, gameModeIcon, gameModeName)

}  // namespace ricochet
