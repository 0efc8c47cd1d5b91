/*
 * Binds the menu's buttons once in Init and refreshes texts, locks and markers from playerData,
 * config and the platform whenever the form opens. The four modes besides CLASSIC share one path:
 * EntryOf maps a mode to its button group, and binding, target naming, locking and icon scaling
 * loop over those modes. From a mode the player goes two ways, through OnClickModeBtn to LevelForm
 * or through EnterLevel straight into the game. Icon scaling is done once, in a coroutine that
 * Reset starts.
 */
#include "ui/screens/main_menu_form.h"

#include <algorithm>

#include <fmt/format.h>

#include "audio/sound_manager.h"
#include "config/config_item_data.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/screen_targets.h"
#include "platform/platform.h"
#include "progress/player_data.h"
#include "ui/screens/gui_main_button_state.h"
#include "ui/screens/gui_voice_button_state.h"
#include "ui/screens/mode_levels.h"
#include "ui/ui_component.h"

namespace ricochet {

REGISTER_COMPONENT(MainMenuForm);

namespace {
// The height of the CLASSIC icon's backdrop the layout was drawn for.
constexpr float kDesignIconHeight = 267.0f;
// Analytics of the mode buttons, by GAME_TYPE.
constexpr int kModeListEvents[] = {102, 104, 103, 105, 106};
constexpr int kSkinShopEvent = 101;
constexpr int kClickSound = 202;
}  // namespace

void MainMenuForm::Fields(engine::FieldVisitor& v) {
  MenuForm::Fields(v);
  v.Field("voiceBtn", voiceBtn);
  v.Field("classicBtn", classicBtn);
  v.Field("classicLevelBtn", classicLevelBtn);
  v.Field("boomBtn", boomBtn);
  v.Field("rescueBtn", rescueBtn);
  v.Field("survivalBtn", survivalBtn);
  v.Field("missionBtn", missionBtn);
  v.Field("skinBtn", skinBtn);
  v.Field("classicLabel", classicLabel);
  v.Field("moneyLabel", moneyLabel);
  v.Field("skinHint", skinHint);
  v.Field("classicRoot", classicRoot);
  v.Field("classicIconBG", classicIconBG);
}

void MainMenuForm::PlayClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(kClickSound);
}

void MainMenuForm::Init(const std::string& uiFormAssetName) {
  MenuForm::Init(uiFormAssetName);
  if (voiceBtn != nullptr && voiceBtn->button != nullptr) voiceBtn->button->onClick.Set([this] { OnClickVoiceBtn(); });
  if (classicBtn != nullptr) classicBtn->onClick.Set([this] { OnClickModeBtn(GAME_TYPE::CLASSIC); });
  if (classicLevelBtn != nullptr) classicLevelBtn->onClick.Set([this] { EnterLevel(GAME_TYPE::CLASSIC); });
  // CLASSIC is missing from the list because it has two plain buttons of its own, bound above, and
  // EntryOf returns null for it.
  for (GAME_TYPE mode : {GAME_TYPE::BOOM, GAME_TYPE::RESCUE, GAME_TYPE::SURVIVAL, GAME_TYPE::MISSION}) {
    GUIMainButtonState* entry = EntryOf(mode);
    if (entry == nullptr) continue;
    if (entry->levelButton != nullptr) entry->levelButton->onClick.Set([this, mode] { OnClickModeBtn(mode); });
    if (entry->playButton != nullptr) entry->playButton->onClick.Set([this, mode] { EnterLevel(mode); });
  }
  if (skinBtn != nullptr) skinBtn->onClick.Set([this] { OnClickSkinBtn(); });
}

void MainMenuForm::OnOpen(const std::any& userData, bool) {
  // The main menu always slides in.
  MenuForm::OnOpen(userData, false);
  Reset();
  // Follows Reset, so the menu is already filled in when the dialog check runs.
  if (gameManager != nullptr) gameManager->CheckToShowUnlockDialog();
}

void MainMenuForm::NameTargets(ScreenTargets& targets) const {
  const std::string name = UIFormAssetName();
  auto add = [&](const char* field, engine::Component* element) {
    // An element the layout lacks is passed over instead of being registered as null.
    if (element != nullptr) targets.RegisterField(name, field, element->gameObject());
  };
  add("classicBtn", classicBtn);
  add("classicLevelBtn", classicLevelBtn);
  add("skinBtn", skinBtn);
  add("voiceBtn", voiceBtn);
  const std::pair<const char*, GAME_TYPE> entries[] = {
      {"boom", GAME_TYPE::BOOM}, {"rescue", GAME_TYPE::RESCUE}, {"survival", GAME_TYPE::SURVIVAL}, {"mission", GAME_TYPE::MISSION}};
  for (const auto& [key, mode] : entries) {
    GUIMainButtonState* entry = EntryOf(mode);
    if (entry == nullptr) continue;
    // "boom" becomes "boomBtn" and "boomPlayBtn". The joined string is a temporary that lives only
    // until the call returns.
    add((std::string(key) + "Btn").c_str(), entry->levelButton);
    add((std::string(key) + "PlayBtn").c_str(), entry->playButton);
  }
}

GUIMainButtonState* MainMenuForm::EntryOf(GAME_TYPE mode) const {
  switch (mode) {
    case GAME_TYPE::BOOM: return boomBtn;
    case GAME_TYPE::RESCUE: return rescueBtn;
    case GAME_TYPE::SURVIVAL: return survivalBtn;
    case GAME_TYPE::MISSION: return missionBtn;
    // CLASSIC ends here too, so callers have to test the result for null.
    default: return nullptr;
  }
}

void MainMenuForm::Reset() {
  // adapting_ stops a second coroutine while the first waits for its frame, and adapteIcon stops
  // it for good once the scale is applied.
  if (!adapteIcon && !adapting_) {
    adapting_ = true;
    StartCoroutine(CalculateSizeAdapte());
  }
  // Placed before the playerData test because it copes without player data, counting the stars as
  // 0.
  UpdateGameModeItemsState();
  if (playerData == nullptr) return;
  if (moneyLabel != nullptr) moneyLabel->SetText(std::to_string(playerData->gold()));
  if (classicLabel != nullptr) classicLabel->SetText(std::to_string(playerData->GetAllScores(GAME_TYPE::CLASSIC)));
  if (voiceBtn != nullptr) voiceBtn->SetState(playerData->isSoundEnable);
  if (skinHint != nullptr) {
    // Either condition is enough. With 4999 gold only ShowNewSkinHint can light the marker; from
    // 5000 on, IsHaveSkin can do so as well.
    const bool hint = playerData->ShowNewSkinHint() || (playerData->IsHaveSkin() && playerData->gold() >= kSkinHintGold);
    skinHint->SetActive(hint);
  }
}

void MainMenuForm::UpdateGameModeItemsState() {
  const int bonusDays = Platform::getAlreadyBonusDay();
  const int allStars = playerData != nullptr ? playerData->GetAllScores() : 0;
  for (GAME_TYPE mode : {GAME_TYPE::BOOM, GAME_TYPE::RESCUE, GAME_TYPE::SURVIVAL, GAME_TYPE::MISSION}) {
    SetGameModeItemState(mode, bonusDays, allStars);
  }
}

void MainMenuForm::SetGameModeItemState(GAME_TYPE mode, int bonusDays, int allStars) {
  GUIMainButtonState* entry = EntryOf(mode);
  const size_t index = static_cast<size_t>(mode);
  // A config list shorter than the enum leaves the entry as it was.
  if (entry == nullptr || config == nullptr || index >= config->gameModeUnlockConfigs.size()) return;
  const GameModeUnlockCondition& condition = config->gameModeUnlockConfigs[index];
  const int modeStars = playerData != nullptr ? playerData->GetAllScores(mode) : 0;
  // A daily condition is measured in bonus days, the other kind in stars over the whole game. With
  // unlockValue 3 and dailyUnlock set, 2 bonus days keep the mode locked and the entry reads
  // "DAY3".
  const int measure = condition.dailyUnlock ? bonusDays : allStars;
  const bool testMode = gameManager != nullptr && gameManager->IsTestMode();
  // Test mode opens the entry whatever the measure says.
  const bool unlocked = measure >= condition.unlockValue || testMode;
  // Only the level list button is switched here; the rest of the entry's look is left to SetState.
  if (entry->levelButton != nullptr) entry->levelButton->SetInteractable(unlocked);
  if (unlocked) {
    entry->SetState(MainButtonState::Unlock, std::to_string(modeStars), condition);
  } else if (condition.dailyUnlock) {
    entry->SetState(MainButtonState::Lock, fmt::format("DAY{}", condition.unlockValue), condition);
  } else {
    // The tag colours just the stars already owned: 20 stars towards 50 read "20/50" with the 20
    // highlighted.
    entry->SetState(MainButtonState::Lock, fmt::format("<#ffdd3f>{}</color>/{}", allStars, condition.unlockValue),
                    condition);
  }
}

engine::Routine MainMenuForm::CalculateSizeAdapte() {
  // The backdrop's height is read a frame later, which gives the layout time to size it first.
  co_await engine::WaitFrames{1};
  adapting_ = false;
  if (adapteIcon) co_return;
  float m = 1.0f;
  if (classicIconBG != nullptr && classicIconBG->rectTransform() != nullptr) {
    const float height = classicIconBG->rectTransform()->rect().height();
    // A backdrop 534 high gives 534 / 267 = 2. A height of zero keeps the scale at 1, so the icons
    // cannot shrink to nothing.
    if (height > 0.0f) m = height / kDesignIconHeight;
  }
  scaleMultiplier_ = m;
  // Only the width is scaled: the layout has already stretched the height, and scaling it again
  // would apply the factor twice. The icon's root below has no such stretch and is scaled evenly.
  if (classicIconBG != nullptr) classicIconBG->transform()->SetLocalScale({m, 1.0f, 1.0f});
  if (classicRoot != nullptr) classicRoot->SetLocalScale({m, m, m});
  for (GAME_TYPE mode : {GAME_TYPE::BOOM, GAME_TYPE::RESCUE, GAME_TYPE::SURVIVAL, GAME_TYPE::MISSION}) {
    if (GUIMainButtonState* entry = EntryOf(mode)) entry->AdaptIcon({m, m, m}, {m, 1.0f, 1.0f});
  }
  adapteIcon = true;
}

void MainMenuForm::OnClickVoiceBtn() {
  // The click is requested under the old sound setting, before SetSound flips it.
  PlayClick();
  if (mLockFlag || playerData == nullptr) return;
  playerData->SetSound(!playerData->isSoundEnable);
  if (voiceBtn != nullptr) voiceBtn->SetState(playerData->isSoundEnable);
}

void MainMenuForm::OnClickModeBtn(GAME_TYPE mode) {
  PlayClick();
  if (mLockFlag) return;
  UIComponent* ui = UIComponent::instance;
  if (ui == nullptr) return;
  ui->CloseUIForm(UIFormName::MainMenuForm);
  // LevelForm::OnOpen looks for exactly this type in its userData; anything else would open
  // CLASSIC.
  levelParams.gameType = mode;
  ui->OpenUIForm(UIFormName::LevelForm, levelParams);
  // Indexed by the mode's numeric value, and the ids are not in ascending order: value 1 logs 104,
  // value 2 logs 103.
  Platform::flurryLogEventMap(kModeListEvents[static_cast<size_t>(mode)]);
}

void MainMenuForm::OnClickSkinBtn() {
  PlayClick();
  if (mLockFlag) return;
  UIComponent* ui = UIComponent::instance;
  if (ui == nullptr) return;
  ui->CloseUIForm(UIFormName::MainMenuForm);
  ui->OpenUIForm(UIFormName::SkinForm);
  Platform::flurryLogEventMap(kSkinShopEvent);
}

void MainMenuForm::OnClickBackBtn() {
  if (mLockFlag) return;
  // The menu is not closed first, so it is still there if the player decides to stay.
  if (UIComponent* ui = UIComponent::instance) ui->OpenUIForm(UIFormName::ExitDialogForm);
}

void MainMenuForm::EnterLevel(GAME_TYPE mode) {
  PlayClick();
  if (gameManager == nullptr || playerData == nullptr || config == nullptr) return;
  const int count = ModeLevelCount(*config, mode);
  const int level = playerData->GetCurLevel(mode);
  // Set before the state change, because a level number means something only within its mode.
  gameManager->SetGameType(mode);
  // With 3 rows of 16 the count is 48: level 48 is still played as it is, while 49 means the mode
  // is finished. In the other branch a previous level of 0 is raised to 1, and max(count, 1) keeps
  // the clamp's upper bound from falling below its lower one when the mode has no rows.
  if (level <= count) {
    gameManager->ChangeGameState(GAME_STATE::GAME, level);
  } else {
    // Every level is done: the one entered last, never past the end.
    gameManager->ChangeGameState(GAME_STATE::GAME, std::clamp(playerData->GetPreviousLevel(mode), 1, std::max(count, 1)));
  }
}

}  // namespace ricochet
