// The menu form manager and the main menu, played through the real game: forms made from
// their templates, opened and closed by name, buttons pressed by a finger through the
// input route, the back key through the canvases.
#include <gtest/gtest.h>

#include "app/today_option.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu_forms_fixture.h"
#include "ui/form_names.h"
#include "ui/screens/exit_dialog_form.h"
#include "ui/screens/game_mode_unlock_dialog.h"
#include "ui/screens/gui_main_button_state.h"
#include "ui/screens/gui_voice_button_state.h"
#include "ui/screens/main_menu_form.h"

namespace {

using ricochet::GAME_STATE;
using ricochet::GAME_TYPE;
using ricochet::MainMenuForm;
using ricochet::UIComponent;
namespace UIFormName = ricochet::UIFormName;

class MenuForms : public testing_support::MenuFormsTest {
 protected:
  // Looks the form up afresh and gives null while it is closed, so the tests use it both to reach
  // the menu and to ask whether it is still open.
  MainMenuForm* mainMenu(UIComponent* ui) { return ui->GetUIForm<MainMenuForm>(UIFormName::MainMenuForm); }
};

TEST_F(MenuForms, AFreshPlayerStartsOnTheMainMenuAndFormsAreFoundOnlyWhileOpen) {
  UIComponent* ui = StartMenus();
  ASSERT_NE(ui, nullptr);
  MainMenuForm* menu = mainMenu(ui);
  ASSERT_NE(menu, nullptr) << "a first launch opens the main menu";
  EXPECT_EQ(ui->CurrentUIForm(), menu);
  EXPECT_FALSE(ricochet::Platform::dayFirstOpen);

  ricochet::UIFormLogic* exit = ui->OpenUIForm(UIFormName::ExitDialogForm);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(ui->GetUIForm(UIFormName::ExitDialogForm), exit);
  EXPECT_EQ(ui->CurrentUIForm(), exit) << "the newest open form is current";
  // The list runs from the newest form to the oldest, so the dialog opened last comes first and
  // agrees with CurrentUIForm.
  EXPECT_EQ(ui->OpenFormNames(), (std::vector<std::string>{"ExitDialogForm", "MainMenuForm"}));

  ui->CloseUIForm(UIFormName::ExitDialogForm);
  EXPECT_EQ(ui->GetUIForm(UIFormName::ExitDialogForm), nullptr) << "a closed form stays in the pool, not in the list";
  EXPECT_EQ(ui->CurrentUIForm(), menu);
  // Closing a name that is not open changes nothing; the next opening reuses the instance.
  ui->CloseUIForm(UIFormName::ExitDialogForm);
  // Two closings of the dialog have run by now. A count of 1 shows that the second did not take
  // the main menu away instead.
  EXPECT_EQ(ui->GetAllUIForms().size(), 1u);
  EXPECT_EQ(ui->OpenUIForm(UIFormName::ExitDialogForm), exit);
  // A missing template opens nothing.
  EXPECT_EQ(ui->OpenUIForm("NoSuchForm"), nullptr);
  EXPECT_EQ(ui->CurrentUIForm(), exit);
}

TEST_F(MenuForms, ButtonsDoNothingDuringTheSlideInExceptThePlayButtons) {
  UIComponent* ui = StartMenus();
  MainMenuForm* menu = mainMenu(ui);
  ASSERT_NE(menu, nullptr);
  RunSeconds(0.3f);
  // Guards the two taps below: without the lock they would prove nothing about the slide. Each tap
  // also runs two frames, so 0.3 s has to leave room for four more frames before the slide ends.
  ASSERT_TRUE(menu->locked());
  Tap(menu->classicBtn);
  EXPECT_EQ(mainMenu(ui), menu) << "the level list button was pressed during the slide";
  const bool sound = player().isSoundEnable;
  Tap(menu->voiceBtn->button);
  EXPECT_EQ(player().isSoundEnable, sound);

  RunSeconds(0.5f);
  EXPECT_FALSE(menu->locked());
  Tap(menu->voiceBtn->button);
  // The switch must have flipped exactly once since the value was saved. Had the tap during the
  // slide counted too, two flips would have brought back the old value.
  EXPECT_EQ(player().isSoundEnable, !sound) << "after the slide the sound switch works";
  Tap(menu->classicBtn);
  EXPECT_EQ(mainMenu(ui), nullptr) << "after the slide the list button leaves the main menu";
}

TEST_F(MenuForms, ThePlayButtonGoesStraightIntoTheModesNextLevelEvenDuringTheSlide) {
  UIComponent* ui = StartMenus();
  MainMenuForm* menu = mainMenu(ui);
  ASSERT_NE(menu, nullptr);
  // Slot 0 holds the progress that the classic play button reads. With 3 stored here the button
  // must start level 3, without a stop at the level list.
  player().playerLevel[0] = 3;
  RunSeconds(0.2f);
  Tap(menu->classicLevelBtn);
  game->Frame();
  ASSERT_TRUE(game->FinishStateChange()) << "the level is built behind the transition cover";
  ricochet::GameManager* manager = game->gameManager();
  EXPECT_EQ(manager->curState(), GAME_STATE::GAME);
  EXPECT_EQ(manager->curLevel(), 3);
  EXPECT_TRUE(ui->GetAllUIForms().empty()) << "leaving the menu state closes every form";
}

TEST_F(MenuForms, TheBackKeyReachesOnlyFormsThatAnswerIt) {
  UIComponent* ui = StartMenus();
  // Lets the slide-in finish before the key is pressed, and the 0.6 s further down does the same
  // for the dialog's pop-in, so that a locked form cannot be the reason for a key without effect.
  RunSeconds(0.8f);
  PressBack();
  ASSERT_NE(ui->GetUIForm(UIFormName::ExitDialogForm), nullptr) << "the main menu's back key asks before quitting";
  RunSeconds(0.6f);
  PressBack();
  EXPECT_EQ(ui->GetUIForm(UIFormName::ExitDialogForm), nullptr) << "the quit question closes on the back key";

  // The mode announcement does not answer the key: it stays on top.
  ricochet::UIFormLogic* unlock = ui->OpenUIForm(UIFormName::GameModeUnlockDialog, ricochet::ModeUnlockParams{GAME_TYPE::BOOM});
  RunSeconds(0.8f);
  PressBack();
  EXPECT_EQ(ui->CurrentUIForm(), unlock);
  // The key must not fall through to the main menu below either, for there it would have opened
  // the quit question.
  EXPECT_EQ(ui->GetUIForm(UIFormName::ExitDialogForm), nullptr);
}

// One row of the table for the mode entries. The content is the lock text or the unlock text,
// depending on the unlocked flag. The width is compared for locked rows alone, and medalX just
// when the medal shows, so the zeros in other rows are fillers.
struct EntryCase {
  const char* name;
  GAME_TYPE mode;
  int stars;      // stars of all modes
  int bonusDays;  // daily bonus days taken
  bool unlocked;
  const char* content;
  bool medalShown;
  float medalX;
  float conditionWidth;
};

TEST_F(MenuForms, ModeEntriesShowTheirRequirementUntilItIsMet) {
  // The shipped rules: BOOM at 6 stars, RESCUE on bonus day 2, SURVIVAL at 15 stars (wide).
  const EntryCase cases[] = {
      {"stars short", GAME_TYPE::SURVIVAL, 12, 0, false, "<#ffdd3f>12</color>/15", true, -60.0f, 160.0f},
      {"stars met", GAME_TYPE::SURVIVAL, 15, 0, true, "0", false, 0.0f, 0.0f},
      {"narrow layout", GAME_TYPE::BOOM, 5, 0, false, "<#ffdd3f>5</color>/6", true, -44.0f, 128.0f},
      {"day short", GAME_TYPE::RESCUE, 40, 1, false, "DAY2", false, 0.0f, 128.0f},
      {"day met", GAME_TYPE::RESCUE, 0, 2, true, "0", false, 0.0f, 0.0f},
  };
  UIComponent* ui = StartMenus();
  // The rows also keep the two kinds of requirement apart: RESCUE stays locked with 40 stars on
  // day 1 and opens with 0 stars on day 2. For SURVIVAL, 12 stars give the text 12/15 in the wide
  // layout, with the medal at -60 and a width of 160.
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    player().allScores.fill(0);
    // The other slots were just set to 0, so the sum over the modes equals this one number.
    player().allScores[0] = c.stars;
    engine::PlayerPrefs::SetInt("BonusDay", c.bonusDays);
    // An entry takes its look when the form opens, so the new stars and days need a reopening
    // before they can be compared.
    Reopen(ui, UIFormName::MainMenuForm);
    ricochet::GUIMainButtonState* entry = mainMenu(ui)->EntryOf(c.mode);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->levelButton->interactable(), c.unlocked);
    EXPECT_EQ(entry->lockState->activeSelf(), !c.unlocked);
    EXPECT_EQ(entry->unlockState->activeSelf(), c.unlocked);
    if (c.unlocked) {
      EXPECT_EQ(entry->text_UnlockContent->text(), c.content);
      EXPECT_EQ(entry->img_Background->sprite, entry->sprite_Unlock);
      continue;
    }
    EXPECT_EQ(entry->text_LockContent->text(), c.content);
    EXPECT_EQ(entry->img_Background->sprite, entry->sprite_Lock);
    EXPECT_EQ(entry->medalIcon->gameObject()->activeSelf(), c.medalShown);
    if (c.medalShown) {
      EXPECT_FLOAT_EQ(entry->medalIcon->transform()->localPosition().x, c.medalX);
    }
    EXPECT_FLOAT_EQ(entry->img_UnlockConditionBG->rectTransform()->rect().width(), c.conditionWidth);
  }
  // Test mode opens every entry.
  player().allScores.fill(0);
  engine::PlayerPrefs::SetInt("BonusDay", 0);
  // Stars and bonus days are both 0 at this point, so no entry can be open through progress and
  // the test mode must be the cause.
  game->gameManager()->SetTestMode(true);
  Reopen(ui, UIFormName::MainMenuForm);
  for (GAME_TYPE mode : {GAME_TYPE::BOOM, GAME_TYPE::RESCUE, GAME_TYPE::SURVIVAL, GAME_TYPE::MISSION}) {
    EXPECT_TRUE(mainMenu(ui)->EntryOf(mode)->levelButton->interactable()) << static_cast<int>(mode);
  }
}

TEST_F(MenuForms, TheSkinMarkerShowsFrom5000GoldWhileASkinIsLeftAndGoldIsReadAtEachOpening) {
  UIComponent* ui = StartMenus();
  ASSERT_TRUE(player().IsHaveSkin());
  // Keeps the new skin hint from playing a part, so that gold decides in the loop: 4999 hides the
  // marker and 5000 shows it.
  player().SetShowNewSkinHint(false);
  for (auto [gold, shown] : {std::pair{4999, false}, std::pair{5000, true}}) {
    player().SetGold(gold);
    Reopen(ui, UIFormName::MainMenuForm);
    EXPECT_EQ(mainMenu(ui)->skinHint->activeSelf(), shown) << gold;
    EXPECT_EQ(mainMenu(ui)->moneyLabel->text(), std::to_string(gold));
  }
  // Gold is still 5000 from the last round of the loop, so the empty list is what hides the marker
  // here.
  player().remainSkinList.clear();
  Reopen(ui, UIFormName::MainMenuForm);
  EXPECT_FALSE(mainMenu(ui)->skinHint->activeSelf()) << "nothing left to win";
}

TEST_F(MenuForms, AModeUnlockedByStarsIsAnnouncedOnceWhenTheMainMenuOpens) {
  UIComponent* ui = StartMenus();
  ricochet::GameManager* manager = game->gameManager();
  ASSERT_TRUE(player().onNewModeUnlock) << "the player data tells the game flow of unlocks";
  // Calls the hook directly, so no stars have to be earned. It just notes the unlock; the dialog
  // waits until the main menu opens again.
  player().onNewModeUnlock(GAME_TYPE::RESCUE);
  EXPECT_TRUE(manager->hasNewModeUnlock());
  Reopen(ui, UIFormName::MainMenuForm);
  auto* dialog = ui->GetUIForm<ricochet::GameModeUnlockDialog>(UIFormName::GameModeUnlockDialog);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->shownMode(), GAME_TYPE::RESCUE);
  EXPECT_EQ(dialog->text_GameModeText->text(), manager->settings().gameModeInfos[2].gameModeName);
  // Showing the dialog has used up the note. The second reopening below relies on this to stay
  // without an announcement.
  EXPECT_FALSE(manager->hasNewModeUnlock());
  RunSeconds(0.6f);
  Tap(dialog->btn_Affirmative);
  EXPECT_EQ(ui->GetUIForm(UIFormName::GameModeUnlockDialog), nullptr);
  Reopen(ui, UIFormName::MainMenuForm);
  EXPECT_EQ(ui->GetUIForm(UIFormName::GameModeUnlockDialog), nullptr) << "announced once";
}

TEST_F(MenuForms, QuittingFromTheQuestionSavesThePlayerAsNoLongerNew) {
  UIComponent* ui = StartMenus();
  ricochet::ExitDialogForm::quitRequested = false;
  bool quit = false;
  // This callback and the flag are static and outlive the test, and the lambda refers to a local
  // variable. That is why both are put back at the end.
  ricochet::ExitDialogForm::onQuit = [&quit] { quit = true; };
  ASSERT_EQ(engine::PlayerPrefs::GetInt("IsNewPlayer", 0), 0);
  auto* dialog = dynamic_cast<ricochet::ExitDialogForm*>(ui->OpenUIForm(UIFormName::ExitDialogForm));
  ASSERT_NE(dialog, nullptr);
  Tap(dialog->affirmativeButton);
  // The same button is tapped twice. The first tap falls into the pop-in and must be ignored; the
  // second comes after 0.6 s and must quit.
  EXPECT_FALSE(quit) << "yes during the pop-in does nothing";
  RunSeconds(0.6f);
  Tap(dialog->affirmativeButton);
  EXPECT_TRUE(quit);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsNewPlayer", 0), 1) << "the store says the player is no longer new";
  ricochet::ExitDialogForm::onQuit = nullptr;
  ricochet::ExitDialogForm::quitRequested = false;
}

}  // namespace

namespace {

TEST(TodayOption, ADateOrANumberOfDaysMovesTheDay) {
  std::string error;
  // Day number of 2026-01-01 (days since 0001-01-01).
  constexpr int64_t kNewYear = 739616;
  // A date gives its distance from the given day: 2026-01-03 is day 739618, and 739618 - 739616 =
  // 2. A signed number is taken as the distance itself.
  EXPECT_EQ(ricochet::ParseTodayShift("2026-01-03", kNewYear, error), 2);
  EXPECT_EQ(ricochet::ParseTodayShift("2025-12-31", kNewYear, error), -1);
  EXPECT_EQ(ricochet::ParseTodayShift("+3", kNewYear, error), 3);
  EXPECT_EQ(ricochet::ParseTodayShift("-2", kNewYear, error), -2);
  // In turn: a day that February does not have, a word, an empty string, a date without leading
  // zeros, and a sign without digits.
  for (const char* bad : {"2026-02-30", "tomorrow", "", "2026-1-3", "+"}) {
    // Emptied for each string, so that a message left by the one before cannot satisfy the check
    // for "--today".
    error.clear();
    EXPECT_FALSE(ricochet::ParseTodayShift(bad, kNewYear, error)) << bad;
    EXPECT_NE(error.find("--today"), std::string::npos) << bad;
  }
}

}  // namespace
