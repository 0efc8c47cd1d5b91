/*
 * Shows which game mode has just opened up and closes when the player confirms. OnOpen takes the
 * mode from the data passed in, brings it into the allowed range and looks up its icon and name in
 * the config by the mode's number. The confirm button only closes the form; the pending unlock has
 * already been cleared on opening.
 */
#include "ui/screens/game_mode_unlock_dialog.h"

#include <algorithm>

#include "config/config_item_data.h"
#include "config/game_mode_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/screen_targets.h"
#include "ui/form_names.h"
#include "ui/ui_component.h"

namespace ricochet {

REGISTER_COMPONENT(GameModeUnlockDialog);

void GameModeUnlockDialog::Fields(engine::FieldVisitor& v) {
  OverlayDialogForm::Fields(v);
  v.Field("img_GameModeIcon", img_GameModeIcon);
  v.Field("text_GameModeText", text_GameModeText);
  v.Field("btn_Affirmative", btn_Affirmative);
}

void GameModeUnlockDialog::Init(const std::string& uiFormAssetName) {
  OverlayDialogForm::Init(uiFormAssetName);
  if (btn_Affirmative != nullptr) btn_Affirmative->onClick.Set([this] { OnAffirmativeButtonClick(); });
}

void GameModeUnlockDialog::OnOpen(const std::any& userData, bool immediately) {
  OverlayDialogForm::OnOpen(userData, immediately);
  int mode = static_cast<int>(GAME_TYPE::BOOM);
  // The pointer form of any_cast returns null for data of another type instead of throwing, so
  // BOOM stands.
  if (const auto* params = std::any_cast<ModeUnlockParams>(&userData)) mode = static_cast<int>(params->gameType);
  mode = std::clamp(mode, static_cast<int>(GAME_TYPE::BOOM), static_cast<int>(GAME_TYPE::MISSION));
  shownMode_ = static_cast<GAME_TYPE>(mode);
  // The table may be shorter than the list of modes; the icon and text then stay as they were, but
  // the unlock below is still cleared.
  if (config != nullptr && mode < static_cast<int>(config->gameModeInfos.size())) {
    const GameModeInfo& info = config->gameModeInfos[static_cast<size_t>(mode)];
    if (img_GameModeIcon != nullptr) img_GameModeIcon->SetSprite(info.gameModeIcon);
    if (text_GameModeText != nullptr) text_GameModeText->SetText(info.gameModeName);
  }
  if (gameManager != nullptr) gameManager->ClearNewModeUnlock();
}

void GameModeUnlockDialog::NameTargets(ScreenTargets& targets) const {
  if (btn_Affirmative != nullptr) targets.RegisterField(UIFormAssetName(), "okBtn", btn_Affirmative->gameObject());
}

void GameModeUnlockDialog::OnAffirmativeButtonClick() {
  if (UIComponent* ui = UIComponent::instance) ui->CloseUIForm(UIFormName::GameModeUnlockDialog);
}

}  // namespace ricochet
