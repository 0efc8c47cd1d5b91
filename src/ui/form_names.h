#pragma once
// The names of the menu forms; each is also the name of the form's template resource
// ("UI_New/" + name), and the argument records some forms are opened with.
#include <string_view>

#include "defs/game_types.h"

namespace ricochet::UIFormName {

inline constexpr std::string_view MainMenuForm = "MainMenuForm";
inline constexpr std::string_view LevelForm = "LevelForm";
inline constexpr std::string_view SkinForm = "SkinForm";
inline constexpr std::string_view DailyForm = "DailyForm";
inline constexpr std::string_view KeyRewardForm = "KeyRewardForm";
inline constexpr std::string_view GunSkinDisplay = "GunSkinDisplay";
inline constexpr std::string_view GameModeUnlockDialog = "GameModeUnlockDialog";
inline constexpr std::string_view ExitDialogForm = "ExitDialogForm";

}  // namespace ricochet::UIFormName

namespace ricochet {

// The argument of the level form: the mode whose levels it lists.
struct LevelParams {
  GAME_TYPE gameType = GAME_TYPE::CLASSIC;
};

}  // namespace ricochet
