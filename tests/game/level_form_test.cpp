// The level select through the real game: opened from the main menu, scrolled to the
// level to play, locks and medals from the player's progress, one level per visit.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/play_run.h"
#include "game/play_script.h"
#include "menu_forms_fixture.h"
#include "ui/form_names.h"
#include "ui/screens/gui_level_item.h"
#include "ui/screens/gui_level_theme.h"
#include "ui/screens/level_form.h"
#include "ui/screens/main_menu_form.h"

namespace {

using ricochet::GAME_STATE;
using ricochet::GAME_TYPE;
using ricochet::GUILevelItem;
using ricochet::LevelForm;
using ricochet::UIComponent;
namespace UIFormName = ricochet::UIFormName;

// Opens the level form in a running game and finds its buttons. Tests set the player's progress
// and the row count before Open, as the form takes its scroll position and locks from them.
class LevelSelect : public testing_support::MenuFormsTest {
 protected:
  // Closes what is open first, so each call gives a newly opened form, then lets 0.8 seconds pass
  // before the list is read. The result is null if the form is not a LevelForm.
  LevelForm* Open(UIComponent* ui, GAME_TYPE mode) {
    ui->CloseAllLoadedUIForms({}, true);
    auto* form = dynamic_cast<LevelForm*>(ui->OpenUIForm(UIFormName::LevelForm, ricochet::LevelParams{mode}));
    RunSeconds(0.8f);
    return form;
  }
  // The button of `level` among the rows in view.
  GUILevelItem* Item(LevelForm* form, int level) {
    // Rows are recycled, so just the live ones are searched and inactive items are skipped. A
    // level scrolled out of view gives null even if it exists.
    for (const auto& row : form->list->liveRows()) {
      for (GUILevelItem* item : row.object->GetComponent<ricochet::GUILevelTheme>()->levelItemList) {
        if (item->gameObject()->activeSelf() && item->curLevel() == level) return item;
      }
    }
    return nullptr;
  }
  // Gives CLASSIC `rows` rows of the first theme (the shipped settings have one).
  void SetClassicRows(int rows) {
    // The settings are handed out as const, so the cast changes the running game's own copy. It
    // has to happen before the form is opened.
    auto& settings = const_cast<ricochet::ConfigItemData&>(game->gameManager()->settings());
    settings.classicLineInfoA.assign(static_cast<size_t>(rows), ricochet::LevelLineInfo{0});
  }
};

TEST_F(LevelSelect, ClassicOpensAtTheRowOfTheLevelToPlayAndItsLowerHalfPastThe16th) {
  UIComponent* ui = StartMenus();
  SetClassicRows(3);
  // A CLASSIC row holds 32 levels and is 1292 tall, with its lower half starting at 733. Level 40
  // is 8th in the second row, giving 1292; level 20 is past the 16th of the first, giving 733;
  // level 65 begins the third, giving 2584. The label shows one less than the level to play, out
  // of 3 * 32 = 96.
  struct Case {
    int curLevel;
    float offset;
    const char* passed;
  } cases[] = {{40, 1292.0f, "39/96"}, {20, 733.0f, "19/96"}, {16, 0.0f, "15/96"}, {32, 733.0f, "31/96"}, {65, 2584.0f, "64/96"}};
  for (const Case& c : cases) {
    player().playerLevel[0] = c.curLevel;
    LevelForm* form = Open(ui, GAME_TYPE::CLASSIC);
    ASSERT_NE(form, nullptr);
    EXPECT_FLOAT_EQ(form->scroll->offset(), c.offset) << c.curLevel;
    EXPECT_EQ(form->passLevelLabel->text(), c.passed);
    EXPECT_NE(Item(form, c.curLevel), nullptr) << "the level to play is in view: " << c.curLevel;
  }
  // Every level done: the list opens at the level entered last.
  player().playerLevel[0] = 97;
  player().playerPreviousLevel[0] = 50;
  LevelForm* form = Open(ui, GAME_TYPE::CLASSIC);
  // Level 97 is past the last of 96, so the previous level 50 decides: second row, 18th in it,
  // hence one row plus the lower half.
  EXPECT_FLOAT_EQ(form->scroll->offset(), 1292.0f + 733.0f);
  // Other modes have rows of 16 levels, 751 tall.
  form = Open(ui, GAME_TYPE::BOOM);
  EXPECT_EQ(form->levelCountPerTheme(), 16);
  EXPECT_FLOAT_EQ(form->OnHeightItem(0), 751.0f);
  EXPECT_EQ(form->title->text(), "BOOM");
}

TEST_F(LevelSelect, LevelsAboveTheOneToPlayAreLockedAndItShowsItsNumberWithoutMedals) {
  UIComponent* ui = StartMenus();
  player().playerLevel[0] = 3;
  // One score per finished level: three stars for level 1 and one for level 2. Level 3 is next to
  // play and has no score yet.
  player().playerScoresDic[GAME_TYPE::CLASSIC] = {3, 1};
  LevelForm* form = Open(ui, GAME_TYPE::CLASSIC);
  ASSERT_NE(form, nullptr);
  GUILevelItem* done = Item(form, 1);
  GUILevelItem* next = Item(form, 3);
  GUILevelItem* locked = Item(form, 4);
  ASSERT_TRUE(done && next && locked);
  EXPECT_TRUE(done->medalsContainer->activeSelf());
  // Medals count from 0, so index 2 is the third star, filled when all three are earned. Level 2
  // has one star, so its index 1 is already empty.
  EXPECT_EQ(done->medalList[2]->sprite, "Star") << "three stars earned";
  EXPECT_EQ(Item(form, 2)->medalList[1]->sprite, "StarEmpty") << "one star earned";
  EXPECT_FALSE(next->medalsContainer->activeSelf());
  // Without medals below it, the number moves to the centre of the button.
  EXPECT_FLOAT_EQ(next->levelLabel->transform()->localPosition().y, GUILevelItem::LEVEL_NUMBER_CENTER_POS.y);
  EXPECT_TRUE(locked->lockIcon->gameObject()->activeSelf());
  EXPECT_FALSE(locked->levelBtn->interactable());
  Tap(locked->levelBtn);
  EXPECT_EQ(game->gameManager()->curState(), GAME_STATE::MENU) << "a locked level does nothing";

  // Test mode opens every level the level file holds.
  game->gameManager()->SetTestMode(true);
  // The form is opened again because the buttons found earlier were set up before test mode was
  // on.
  form = Open(ui, GAME_TYPE::CLASSIC);
  EXPECT_TRUE(Item(form, 4)->levelBtn->interactable());
  // Compares with the level table instead of expecting true, so the test holds whether or not the
  // file contains level 32.
  EXPECT_EQ(Item(form, 32)->levelBtn->interactable(), game->gameManager()->levelDataDic().count(32) > 0);
}

TEST_F(LevelSelect, TwoQuickTapsStartOnlyTheFirstLevel) {
  UIComponent* ui = StartMenus();
  player().playerLevel[0] = 5;
  LevelForm* form = Open(ui, GAME_TYPE::CLASSIC);
  Tap(Item(form, 2)->levelBtn);
  // The form still has its items right after the first tap, so the second tap reaches a real
  // button. It must not replace level 2 as the level being started.
  Tap(Item(form, 4)->levelBtn);
  RunSeconds(0.2f);
  EXPECT_EQ(game->gameManager()->curState(), GAME_STATE::GAME);
  EXPECT_EQ(game->gameManager()->curLevel(), 2);
}

TEST_F(LevelSelect, TheWheelAndADragScrollTheList) {
  UIComponent* ui = StartMenus();
  player().playerLevel[0] = 1;
  LevelForm* form = Open(ui, GAME_TYPE::CLASSIC);
  ASSERT_FLOAT_EQ(form->scroll->offset(), 0.0f);
  const engine::Vector2 middle{360.0f, 700.0f};
  // A negative wheel amount moves down the list, which raises the offset.
  engine::Input::Get()->QueueScroll(middle, -2.0f);
  RunSeconds(0.5f);
  const float afterWheel = form->scroll->offset();
  EXPECT_GT(afterWheel, 0.0f) << "the wheel scrolls down";
  engine::Input* input = engine::Input::Get();
  input->QueuePointer(engine::TouchPhase::Began, middle);
  game->Frame();
  for (int i = 1; i <= 10; ++i) {
    // Ten moves of 20 pixels, one frame each, so that the list sees a gradual drag of 200 pixels.
    // Screen y grows downwards, so a falling y is an upward drag.
    input->QueuePointer(engine::TouchPhase::Moved, {middle.x, middle.y - 20.0f * static_cast<float>(i)});
    game->Frame();
  }
  input->QueuePointer(engine::TouchPhase::Ended, {middle.x, middle.y - 200.0f});
  RunSeconds(0.5f);
  EXPECT_GT(form->scroll->offset(), afterWheel) << "dragging up brings later levels";
  EXPECT_EQ(game->gameManager()->curState(), GAME_STATE::MENU) << "a drag starts no level";
}

// A player's road from a fresh install: the main menu, the CLASSIC list, level 1, back to
// the list, back to the main menu, with the screen on top named at each step.
TEST_F(LevelSelect, AScriptedSessionWalksFromTheMenuIntoALevelAndBack) {
  StartMenus();
  std::string error;
  // Adding up the waits, the taps come at 1, 2 and 3.5 seconds and the escape keys at 3.9 and 5.4.
  // The tutorial card is put away before the first escape, which then leaves the level.
  std::optional<ricochet::PlayScript> script = ricochet::PlayScript::Parse(
      // A new player: the first level shows its tutorial card, put away with its OK button.
      "wait 1\ntap MainMenuForm.classicBtn\nwait 1\ntap LevelForm.level1\nwait 1.5\ntap TutorialView.okBtn\nwait 0.4\n"
      "key escape\nwait 1.5\nkey escape\nwait 1",
      "session", error);
  ASSERT_TRUE(script) << error;
  ricochet::PlayRun run(*game);
  ASSERT_TRUE(run.BeginInMenu(error)) << error;
  run.Append(*script);
  // Times sit just before the next action or at the end of a wait, so each screen has had time to
  // open: 1.9 is just ahead of the tap at 2. They must ascend, as the run steps forward through
  // them.
  const struct Step {
    double at;
    const char* screen;
    GAME_STATE state;
  } steps[] = {{0.9, "MainMenuForm", GAME_STATE::MENU}, {1.9, "LevelForm", GAME_STATE::MENU},
               {3.9, "", GAME_STATE::GAME},            {5.4, "LevelForm", GAME_STATE::MENU},
               {7.0, "MainMenuForm", GAME_STATE::MENU}};
  for (const Step& step : steps) {
    ASSERT_TRUE(run.StepUntil(step.at)) << run.error();
    EXPECT_EQ(game->gameManager()->curState(), step.state) << step.at;
    // The screen name is compared in the menu state, so the empty name of the GAME step is not
    // checked.
    if (step.state == GAME_STATE::MENU) {
      EXPECT_EQ(run.Result().screen, step.screen) << step.at;
    }
  }
  // The result keeps the level and mode that were played, even though the session has ended back
  // in the main menu.
  EXPECT_EQ(run.Result().level, 1);
  EXPECT_EQ(run.Result().mode, GAME_TYPE::CLASSIC);
}

}  // namespace
