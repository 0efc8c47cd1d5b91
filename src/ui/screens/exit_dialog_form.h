#pragma once
// The quit question of the main menu's back key: yes quits the game (the store saved, the
// player no longer new), no closes the question.
#include <functional>

#include "ui/dialog_form.h"
#include "ui/hardware_closable.h"

namespace engine {
class Button;
}

namespace ricochet {

class ExitDialogForm final : public DialogForm, public IHardwareClosable {
 public:
  engine::Button* affirmativeButton = nullptr;
  engine::Button* negativeButton = nullptr;

  // What quitting does once the game has been put away: ends the run (the window's loop
  // or the headless driver). Without it the quit is only recorded.
  static std::function<void()> onQuit;
  static bool quitRequested;

  void Init(const std::string& uiFormAssetName) override;
  void OnClickYesBtn();
  void OnClickNoBtn() { OnClickBackBtn(); }
  void OnClickBackBtn() override;
  void NameTargets(ScreenTargets& targets) const override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace ricochet
