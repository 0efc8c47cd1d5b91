#pragma once
// What the page manager hands on to the menu forms: the game flow asks its screens to
// open or close the menus, and the menu form manager, when it starts, answers here.
#include "defs/game_types.h"

namespace ricochet {

class MenuScreens {
 public:
  virtual ~MenuScreens() = default;
  virtual void OpenMenu(MENU_PAGE page, GAME_TYPE type) = 0;
  virtual void CloseMenu() = 0;
};

}  // namespace ricochet
