/*
 * Shows the bonus calendar, pays out the current day and returns to the main menu. Init connects
 * the buttons; OnOpen calls Reset, which reads the current day from Platform and sets the state of
 * the day buttons. OnClickDay then pays for curDay_, whichever button reported the tap. Gold is
 * credited to the player data at once, while Update merely counts the label up from curGold to the
 * new total. Taps are ignored while mLockFlag is up during the slide.
 */
#include "ui/screens/daily_form.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "config/config_item_data.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "game/screen_targets.h"
#include "platform/platform.h"
#include "progress/player_data.h"
#include "ui/form_names.h"
#include "ui/screens/gui_daily_button_state.h"
#include "ui/screens/get_skin_dialog.h"
#include "ui/ui_component.h"
#include "ui/ui_manger.h"

namespace ricochet {

REGISTER_COMPONENT(DailyForm);

namespace {
constexpr int kClickSound = 202;
constexpr int kCoinSound = 203;
constexpr int kDailyBonusEvent = 201;
constexpr int kModeDay = 2, kSkinDay = 4, kMissionDay = 7;
}  // namespace

void DailyForm::Fields(engine::FieldVisitor& v) {
  MenuForm::Fields(v);
  v.Field("backBtn", backBtn);
  v.Field("goldLabel", goldLabel);
  v.Field("dailyButtons", dailyButtons);
}

void DailyForm::Init(const std::string& uiFormAssetName) {
  MenuForm::Init(uiFormAssetName);
  // The day buttons share one handler without a day number, which works because Reset leaves just
  // the current day's button interactable.
  for (GUIDailyButtonState* day : dailyButtons) {
    if (day != nullptr && day->button != nullptr) day->button->onClick.Set([this] { OnClickDay(); });
  }
  if (backBtn != nullptr) backBtn->onClick.Set([this] { OnClickBackBtn(); });
}

void DailyForm::NameTargets(ScreenTargets& targets) const {
  if (backBtn != nullptr) targets.RegisterField(UIFormAssetName(), "backBtn", backBtn->gameObject());
  // The number comes from the position in the list, so a missing button leaves a gap in the names
  // instead of shifting the later days.
  for (int i = 0; i < static_cast<int>(dailyButtons.size()); ++i) {
    GUIDailyButtonState* day = dailyButtons[static_cast<size_t>(i)];
    if (day != nullptr) targets.RegisterField(UIFormAssetName(), "day" + std::to_string(i + 1), day->gameObject());
  }
}

void DailyForm::OnOpen(const std::any& userData, bool immediately) {
  MenuForm::OnOpen(userData, immediately);
  Reset();
}

// Days count from 1, so day 1 reads entry 0. A day outside the list, or a missing config, gives 0.
int DailyForm::Reward(int day) const {
  if (config == nullptr || day < 1 || day > static_cast<int>(config->dailyRewardList.size())) return 0;
  return config->dailyRewardList[static_cast<size_t>(day - 1)];
}

void DailyForm::Reset() {
  curDay_ = Platform::getBonusDayCount();
  if (playerData == nullptr) {
    engine::Log::Error("if(playerData == null)");
  } else if (goldLabel != nullptr) {
    goldLabel->SetText(std::to_string(playerData->gold()));
  }
  for (int i = 0; i < static_cast<int>(dailyButtons.size()); ++i) {
    GUIDailyButtonState* day = dailyButtons[static_cast<size_t>(i)];
    if (day == nullptr) continue;
    // The index counts from 0 and curDay_ from 1: on day 3, indexes 0 and 1 are claimed, index 2
    // is active and the rest are inactive. With curDay_ at 0 no day is active and no button can be
    // pressed.
    const DailyButtonState state = i < curDay_ - 1    ? DailyButtonState::Claimed
                                   : i == curDay_ - 1 ? DailyButtonState::Active
                                                      : DailyButtonState::Deactive;
    day->SetState(state, Reward(i + 1));
    if (day->button != nullptr) day->button->SetInteractable(i == curDay_ - 1);
  }
}

void DailyForm::OnClickDay() {
  // The range check also protects the list access by curDay_ - 1 below.
  if (mLockFlag || curDay_ < 1 || curDay_ > static_cast<int>(dailyButtons.size())) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(kClickSound);
  Platform::setBonusDay();
  GUIDailyButtonState* clicked = dailyButtons[static_cast<size_t>(curDay_ - 1)];
  // Disabled before the payout: without a UIComponent the form cannot close and stays unlocked,
  // and a second tap would pay the same day again.
  if (clicked != nullptr && clicked->button != nullptr) clicked->button->SetInteractable(false);
  const int reward = Reward(curDay_);
  // The configured number has two meanings. Above kGoldAbove it is an amount of gold; otherwise
  // the day brings a special gift, and on the skin day the number is an index into
  // skinDailyLockIdList. The mode unlocks sit in the second branch, so a gold amount configured
  // for day 2 or 7 skips them.
  if (reward > GUIDailyButtonState::kGoldAbove) {
    if (playerData != nullptr) {
      // The old balance is kept as the starting point of the count-up, since SetGold changes the
      // real one immediately.
      curGold = playerData->gold();
      playerData->SetGold(curGold + reward);
      addGoldFlag = true;
      timeCount = 0.0f;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(kCoinSound);
  } else {
    if (curDay_ == kMissionDay && gameManager != nullptr) gameManager->SetNewModeUnlock(GAME_TYPE::MISSION);
    if (curDay_ == kSkinDay && playerData != nullptr && config != nullptr) {
      if (reward >= 0 && reward < static_cast<int>(config->skinDailyLockIdList.size())) {
        const int skin = config->skinDailyLockIdList[static_cast<size_t>(reward)];
        playerData->SetSkinData(skin);
        playerData->SetShowNewSkinHint(true);
        // The gift shows itself, with a button to put it on.
        if (UIManger* pages = UIManger::Instance(); pages != nullptr && pages->getSkinDialog != nullptr) {
          pages->Show(UIInfo::GetSkinDialog);
          pages->getSkinDialog->Reset(skin);
        }
      } else {
        engine::Log::Error("No Data :: skinDailyLockIdList :: {}", reward);
      }
    }
    if (curDay_ == kModeDay && gameManager != nullptr) gameManager->SetNewModeUnlock(GAME_TYPE::RESCUE);
    if (playerData != nullptr) playerData->ReportDailyModeUnlocks(Platform::getAlreadyBonusDay());
  }
  if (clicked != nullptr) clicked->SetState(DailyButtonState::Claimed, reward);
  Platform::flurryLogEventMap(kDailyBonusEvent, std::to_string(curDay_));
  OnClickBackBtn();
}

void DailyForm::Update() {
  if (!addGoldFlag) return;
  timeCount += engine::Time::unscaledDeltaTime();
  // The flag drops here, but the label is still written once more with t clamped to 1, so the
  // count ends on the full total. Going from 100 to 150, it shows 113 after 0.25 s (112.5 rounded
  // up) and 150 from 1 s on.
  if (timeCount > kCountUpSeconds) addGoldFlag = false;
  if (goldLabel != nullptr && playerData != nullptr) {
    const float t = std::clamp(timeCount / kCountUpSeconds, 0.0f, 1.0f);
    const float shown = static_cast<float>(curGold) + (static_cast<float>(playerData->gold()) - static_cast<float>(curGold)) * t;
    goldLabel->SetText(std::to_string(static_cast<int>(std::ceil(shown))));
  }
}

void DailyForm::OnClickBackBtn() {
  // OnClickDay ends here too, having already checked the lock; a back key pressed during a slide
  // is dropped.
  if (mLockFlag) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(kClickSound);
  UIComponent* ui = UIComponent::instance;
  if (ui == nullptr) return;
  ui->CloseUIForm(UIFormName::DailyForm);
  ui->OpenUIForm(UIFormName::MainMenuForm);
}

}  // namespace ricochet
