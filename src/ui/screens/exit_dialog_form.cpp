/*
 * Asks whether to quit and carries out the answer. Yes runs the platform's quit step, saves the
 * preferences and then calls onQuit; no and the back key both close the form. quitRequested is
 * static, so it outlives the form and stays set when the dialog is opened again.
 */
#include "ui/screens/exit_dialog_form.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "game/screen_targets.h"
#include "platform/platform.h"
#include "ui/form_names.h"
#include "ui/ui_component.h"

namespace ricochet {

REGISTER_COMPONENT(ExitDialogForm);

std::function<void()> ExitDialogForm::onQuit;
bool ExitDialogForm::quitRequested = false;

void ExitDialogForm::Fields(engine::FieldVisitor& v) {
  DialogForm::Fields(v);
  v.Field("affirmativeButton", affirmativeButton);
  v.Field("negativeButton", negativeButton);
}

void ExitDialogForm::Init(const std::string& uiFormAssetName) {
  DialogForm::Init(uiFormAssetName);
  if (affirmativeButton != nullptr) affirmativeButton->onClick.Set([this] { OnClickYesBtn(); });
  if (negativeButton != nullptr) negativeButton->onClick.Set([this] { OnClickNoBtn(); });
}

void ExitDialogForm::OnClickYesBtn() {
  // Drops taps during the popup's animation and a repeated yes, so the quit steps run once even if
  // onQuit does not end the run immediately.
  if (mLockFlag || quitRequested) return;
  quitRequested = true;
  // The game's own quit step: the player's side saves the store and marks the player as
  // no longer new.
  Platform::ApplicationQuit();
  // Saved after the quit step, so preferences changed there are written, and before onQuit, which
  // may end the run.
  engine::PlayerPrefs::Save();
  if (onQuit) onQuit();
}

void ExitDialogForm::NameTargets(ScreenTargets& targets) const {
  if (affirmativeButton != nullptr) targets.RegisterField(UIFormAssetName(), "yesBtn", affirmativeButton->gameObject());
  if (negativeButton != nullptr) targets.RegisterField(UIFormAssetName(), "noBtn", negativeButton->gameObject());
}

void ExitDialogForm::OnClickBackBtn() {
  if (mLockFlag) return;
  if (UIComponent* ui = UIComponent::instance) ui->CloseUIForm(UIFormName::ExitDialogForm);
}

}  // namespace ricochet
