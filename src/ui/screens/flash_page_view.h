#pragma once
// The full-screen cover every change of game state passes through: when its show
// transition has covered the screen it closes itself and lets the game flow tear down
// the old state and build the new one behind it.
#include "ui/page_base.h"

namespace ricochet {

class FlashPageView final : public Dialog {
 public:
  void Show() override;
  void ShowActionEnd() override;
  void OnShow() override;
};

}  // namespace ricochet
