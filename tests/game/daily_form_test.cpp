// The daily bonus through the real game: opened first on a later day of use, one day taken
// per calendar day, gold counting up, modes announced, the reserved skin given.
#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menu_forms_fixture.h"
#include "ui/form_names.h"
#include "ui/screens/daily_form.h"
#include "ui/screens/gui_daily_button_state.h"

namespace {

using ricochet::DailyButtonState;
using ricochet::DailyForm;
using ricochet::GAME_TYPE;
using ricochet::UIComponent;
namespace UIFormName = ricochet::UIFormName;

class DailyBonus : public testing_support::MenuFormsTest {
 protected:
  // A player who has played before and taken `daysTaken` bonus days, the last one yesterday.
  UIComponent* StartOnBonusDay(int daysTaken) {
    StartGame();
    const int today = static_cast<int>(wallClock->DayNumber());
    engine::PlayerPrefs::SetInt("BonusDay", daysTaken);
    engine::PlayerPrefs::SetInt("BonusTime", today - 1);
    UIComponent* ui = StartMenus();  // the second launch
    RunSeconds(0.8f);
    return ui;
  }
  DailyForm* daily(UIComponent* ui) { return ui->GetUIForm<DailyForm>(UIFormName::DailyForm); }
};

TEST_F(DailyBonus, OnTheThirdDayOfUseTheThirdDayWaitsAndTheFirstTwoAreTaken) {
  UIComponent* ui = StartOnBonusDay(2);
  DailyForm* form = daily(ui);
  ASSERT_NE(form, nullptr) << "a returning player with a day due starts on the daily bonus";
  EXPECT_TRUE(ricochet::Platform::dayFirstOpen);
  const DailyButtonState expected[] = {DailyButtonState::Claimed, DailyButtonState::Claimed, DailyButtonState::Active,
                                       DailyButtonState::Deactive, DailyButtonState::Deactive, DailyButtonState::Deactive,
                                       DailyButtonState::Deactive};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(form->dailyButtons[static_cast<size_t>(i)]->state(), expected[i]) << "day " << i + 1;
    EXPECT_EQ(form->dailyButtons[static_cast<size_t>(i)]->button->interactable(), i == 2) << "day " << i + 1;
  }

  // Day 3 gives 150 gold at once; the label counts up over a second.
  const int before = player().gold();
  Tap(form->dailyButtons[2]->button);
  EXPECT_EQ(player().gold(), before + 150);
  EXPECT_TRUE(form->countingGold());
  RunSeconds(0.3f);
  const int shown = std::stoi(form->goldLabel->text());
  EXPECT_GT(shown, before);
  EXPECT_LT(shown, before + 150);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("BonusDay", 0), 3);
  EXPECT_EQ(form->dailyButtons[2]->state(), DailyButtonState::Claimed);
  EXPECT_FALSE(form->dailyButtons[2]->button->interactable()) << "one claim per day";
  EXPECT_NE(ui->GetUIForm(UIFormName::MainMenuForm), nullptr) << "taking the day leads on to the main menu";
  EXPECT_EQ(ricochet::Platform::getBonusDayCount(), -1) << "nothing more today";
}

TEST_F(DailyBonus, DayFourGivesTheReservedSkin) {
  UIComponent* ui = StartOnBonusDay(3);
  DailyForm* form = daily(ui);
  ASSERT_NE(form, nullptr);
  const int skin = game->gameManager()->settings().skinDailyLockIdList[0];
  ASSERT_FALSE(player().skinData[static_cast<size_t>(skin)]);
  Tap(form->dailyButtons[3]->button);
  EXPECT_TRUE(player().skinData[static_cast<size_t>(skin)]);
  EXPECT_TRUE(player().ShowNewSkinHint());
}

TEST_F(DailyBonus, DayTwoUnlocksAndAnnouncesRescueOnce) {
  UIComponent* again = StartOnBonusDay(1);
  DailyForm* form = daily(again);
  ASSERT_NE(form, nullptr);
  ASSERT_FALSE(engine::PlayerPrefs::HasKey("Rescue_Unlock"));
  Tap(form->dailyButtons[1]->button);
  ricochet::GameManager* manager = game->gameManager();
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("Rescue_Unlock")) << "the daily unlock is recorded";
  // The main menu that follows announces the mode, once.
  auto* dialog = again->GetUIForm(UIFormName::GameModeUnlockDialog);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(manager->hasNewModeUnlock());
}

}  // namespace
