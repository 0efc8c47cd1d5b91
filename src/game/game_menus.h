#pragma once
// What the game flow asks of the menu forms. The menus sit above the game flow (they read
// it and ask it for state changes), so the flow reaches them only through this face, which
// the menu form manager hands in with `GameManager::SetMenus` when it starts and takes back
// (null) before it goes.
#include "defs/game_types.h"

namespace ricochet {

class KeyCounter;
class KeyRewardController;
struct KeyRewardData;

class GameMenus {
 public:
  virtual ~GameMenus() = default;

  // Entering the menu state: show the background and open `page` (for mode `type`).
  virtual void OpenMenu(MENU_PAGE page, GAME_TYPE type) = 0;
  // Leaving it: hide the background and close every open form at once.
  virtual void CloseMenu() = 0;
  // Announce a newly unlocked mode with its dialog.
  virtual void OpenModeUnlockDialog(GAME_TYPE mode) = 0;
  // The level's key counter, made on first use; null when the menus cannot show one.
  virtual KeyCounter* KeyCounterWidget() { return nullptr; }
  // Opens the key chest with `data` at once and connects `controller`'s notices to it;
  // false when there is no chest screen to open.
  virtual bool OpenKeyChest(const KeyRewardData& data, KeyRewardController& controller) { return false; }
};

}  // namespace ricochet
