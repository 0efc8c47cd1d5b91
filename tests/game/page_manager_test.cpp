// The in-game pages through the real game flow: the page stack, show and close
// transitions, the transition cover, and what the HUD shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_list.h"
#include "engine/ui/ui_widget.h"
#include "game/screen_targets.h"
#include "game_flow_fixture.h"
#include "ui/screens/finish_view.h"
#include "ui/screens/flash_page_view.h"
#include "ui/screens/game_view.h"
#include "ui/screens/more_coins_view.h"
#include "ui/screens/rate_view.h"
#include "ui/screens/tutorial_view.h"
#include "ui/ui_component.h"
#include "ui/ui_manger.h"

namespace {

using ricochet::GAME_STATE;
using ricochet::GAME_TYPE;
using ricochet::GameManager;
using ricochet::GameView;
using ricochet::UIManger;

// Levels without enemies: 1 has 5 bullets, 2 has 3, 3 has 12; 1001 is a BOOM level.
constexpr const char* kLevels =
    "1_2@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "2_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "3_9@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "4_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "5_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "1001_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n";

// A page that counts its hooks.
class ProbePage : public ricochet::Dialog {
 public:
  void SecondUpdate() override { ++slowUpdates; }
  int slowUpdates = 0;
};

class PageManagerTest : public testing_support::GameFlowTest {
 protected:
  // Starts the game on the levels above and returns its page manager. A test may call this again
  // for a second run; the manager field then points to the new game, and page pointers from the
  // first run must not be used any more.
  UIManger* Start() {
    manager = StartGame(kLevels);
    // The page manager joins a frame after the start.
    EXPECT_TRUE(game->RunUntil([] { return UIManger::Instance() != nullptr; }, 5));
    return UIManger::Instance();
  }
  void Enter(GAME_TYPE mode, int level) {
    Settle();
    // A failed assertion here leaves this helper, not the test that called it, so the test goes on
    // with its own checks.
    ASSERT_TRUE(game->EnterLevel(mode, level));
  }
  // Reads the look number of the icons from first to last, so a whole row can be compared at once.
  // A null list gives an empty result, which fails the comparison instead of crashing.
  static std::vector<int> Looks(engine::UiList* list) {
    std::vector<int> looks;
    for (int i = 0; list != nullptr && i < list->numItems(); ++i) looks.push_back(GameView::ItemLook(list, i));
    return looks;
  }
  // Presses and releases at the centre of a screen target, as a finger would.
  void Tap(const char* target) {
    std::string error;
    // The point is handed on as it comes, already in window pixels with y from the top, so it
    // needs no flip of y before it is queued.
    std::optional<engine::Vector2> at = ricochet::ScreenTargets::Current()->CentreOnScreen(target, error);
    ASSERT_TRUE(at) << error;
    Touch(*at);
  }
  // Press and release are queued a frame apart, so the game sees the finger down for one frame
  // before it goes up.
  void Touch(const engine::Vector2& window) {
    engine::Input::Get()->QueuePointer(engine::TouchPhase::Began, window);
    game->Frame();
    engine::Input::Get()->QueuePointer(engine::TouchPhase::Ended, window);
    game->Frame();
  }
  void PressBack() {
    engine::Input::Get()->QueueKey(engine::KeyCode::Escape, true);
    game->Frame();
    engine::Input::Get()->QueueKey(engine::KeyCode::Escape, false);
    game->Frame();
  }
  // Set by Start and null before it. The game owns the object.
  GameManager* manager = nullptr;
};

TEST_F(PageManagerTest, AViewClosesWhatShowsAndKeepsTheirNamesBelowIt) {
  UIManger* pages = Start();
  pages->Show("FinishView");
  pages->Show("RateView");
  EXPECT_TRUE(pages->finishView->IsShowing()) << "a dialog opens over the view";
  pages->Show("GameView");
  // The list is a history, not a picture of the screen: both earlier names stay below GameView
  // although their pages are now hidden.
  EXPECT_EQ(pages->ShowList, (std::vector<std::string>{"FinishView", "RateView", "GameView"}));
  EXPECT_FALSE(pages->finishView->IsShowing());
  EXPECT_FALSE(pages->rateView->IsShowing());
  EXPECT_TRUE(pages->gameView->IsShowing());
  EXPECT_EQ(pages->CurrentView(), "GameView");
}

TEST_F(PageManagerTest, OnlyTheTopPageClosesAndItsCallbackRunsWithoutATransitionAtOnce) {
  UIManger* pages = Start();
  pages->Show("FinishView");
  pages->Show("RateView");
  int called = 0;
  // FinishView lies under RateView, so this call is ignored as a whole: the page stays, the list
  // stays, and the callback is dropped rather than kept for later.
  pages->Close("FinishView", [&] { ++called; });
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(pages->finishView->IsShowing());
  EXPECT_EQ(pages->ShowList, (std::vector<std::string>{"FinishView", "RateView"}));
  pages->Close("RateView", [&] { ++called; });
  EXPECT_EQ(called, 1) << "no close transition: the callback runs within the call";
  EXPECT_EQ(pages->CurrentView(), "FinishView");
  EXPECT_EQ(pages->GetLastPage(), pages->finishView);
  EXPECT_EQ(pages->AddUI<ProbePage>("RateView"), nullptr) << "a registered name keeps its first page";
  EXPECT_EQ(pages->GetUI<ricochet::RateView>("RateView"), pages->rateView);
}

TEST_F(PageManagerTest, ASecondShowWhileTheCloseTransitionPlaysIsRefused) {
  UIManger* pages = Start();
  ricochet::FlashPageView* cover = pages->flashPageView;
  ASSERT_TRUE(cover->HasShowAction() && cover->HasCloseAction());
  pages->Show("FlashPageView");
  ASSERT_TRUE(game->RunUntil([&] { return cover->IsClosing(); }, 120)) << "the cover closes itself after its show";
  // A closing page is in two states at once. Its name leaves the list when the close transition
  // begins, while IsShowing stays true until the transition ends. The refusal below depends on the
  // second, since the list alone would let the page in again.
  EXPECT_TRUE(pages->ShowList.empty());
  EXPECT_TRUE(cover->IsShowing()) << "still showing while its close transition plays";
  pages->Show("FlashPageView");
  EXPECT_TRUE(pages->ShowList.empty()) << "refused";
  EXPECT_TRUE(game->RunUntil([&] { return !cover->IsShowing(); }, 120));
  // The object is switched off at the end of the transition, not at its start, or the transition
  // could not be seen.
  EXPECT_FALSE(cover->SelfObject()->activeSelf());
}

TEST_F(PageManagerTest, TheSlowUpdateRunsOnceTheDelayHasPassedAndStartsAgain) {
  UIManger* pages = Start();
  ProbePage* probe = pages->AddUI<ProbePage>("Probe");  // not in the package: registered without content
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->SelfObject(), nullptr);
  pages->Show("Probe");
  // Drives the engine directly to choose the step: three frames of 0.3 s make 0.9 s, short of the
  // delay, and the fourth makes 1.2 s and passes it.
  for (int frame = 1; frame <= 3; ++frame) game->engine().Frame(0.3f);
  EXPECT_EQ(probe->slowUpdates, 0) << "0.9 s";
  game->engine().Frame(0.3f);
  EXPECT_EQ(probe->slowUpdates, 1) << "1.2 s on the fourth frame";
  for (int frame = 1; frame <= 3; ++frame) game->engine().Frame(0.3f);
  // With a delay of 1 s, carrying the spare 0.2 s over would give 1.1 s after these three frames
  // and a second call. The unchanged count shows that the rest is thrown away.
  EXPECT_EQ(probe->slowUpdates, 1) << "the count started again from 0";
}

TEST_F(PageManagerTest, AStateChangeCompletesWhenTheCoversShowTransitionEnds) {
  UIManger* pages = Start();
  // The length is read from the transition itself, so the test still holds when the cover is made
  // slower or faster.
  const float cover = pages->flashPageView->Self()->GetTransition("ShowAction")->Duration();
  manager->SetGameType(GAME_TYPE::CLASSIC);
  manager->ChangeGameState(GAME_STATE::GAME, 1);
  EXPECT_EQ(pages->ShowList, (std::vector<std::string>{"FlashPageView"}));
  int frames = 0;
  // The limit of 200 frames turns a change that hangs into a failed check instead of an endless
  // loop.
  while (manager->IsChangingState() && frames < 200) {
    EXPECT_EQ(manager->curLevelData(), nullptr) << "nothing is built while the cover closes in";
    // Asked again on each frame of the change. If one of these requests were queued or took over,
    // the state after the loop would not be GAME.
    manager->ChangeGameState(GAME_STATE::MENU, 1);  // dropped
    game->Frame();
    ++frames;
  }
  // A change can end only on a whole frame, so the time may be off by up to a frame and a half. A
  // cover of 0.5 s, for example, passes with 29, 30 or 31 frames.
  EXPECT_NEAR(frames / 60.0f, cover, 1.5f / 60.0f);
  EXPECT_EQ(manager->curState(), GAME_STATE::GAME);
  EXPECT_NE(manager->curLevelData(), nullptr);
  // A new player's first level puts its tutorial card over the HUD.
  EXPECT_EQ(pages->ShowList, (std::vector<std::string>{"GameView", "TutorialView"}))
      << "the cover closed itself before the HUD showed";
}

TEST_F(PageManagerTest, TheHudShowsTheBulletsAndSpendsThemFromTheEnd) {
  UIManger* pages = Start();
  Enter(GAME_TYPE::CLASSIC, 1);
  GameView* hud = pages->gameView;
  // Level 1 has five bullets: the first three icons have look 0 and the two after them look 2. A
  // spent bullet changes to look 1, beginning with the last icon.
  EXPECT_EQ(Looks(hud->bulletList()), (std::vector<int>{0, 0, 0, 2, 2}));
  EXPECT_EQ(hud->modeLevelText(), "CLASSIC  ·  LEVEL 1");
  manager->Shot();
  EXPECT_EQ(Looks(hud->bulletList()), (std::vector<int>{0, 0, 0, 2, 1}));
  EXPECT_FLOAT_EQ(hud->bulletList()->transform()->localScale().x, 1.0f);
  Enter(GAME_TYPE::CLASSIC, 3);
  EXPECT_EQ(hud->bulletList()->numItems(), 12) << "surplus icons come from the pool";
  // Twelve icons are drawn at 0.7 of their size, while the five of level 1 kept the full size.
  EXPECT_NEAR(hud->bulletList()->transform()->localScale().x, 0.7f, 1e-5f);
  Enter(GAME_TYPE::CLASSIC, 2);
  // Going from twelve icons to three must leave no surplus ones behind, and the spent look from
  // level 1 must not come back with a reused icon.
  EXPECT_EQ(Looks(hud->bulletList()), (std::vector<int>{0, 0, 0}));
}

TEST_F(PageManagerTest, AFiveLevelMissionAtItsThirdLevelShowsTwoPassedMarkers) {
  UIManger* pages = Start();
  // The mission is made of the five CLASSIC levels defined above, so its levels can be built from
  // the test's own text.
  manager->SetMissionInfoList({ricochet::MissionInfo{0, {1, 2, 3, 4, 5}}});
  Enter(GAME_TYPE::MISSION, 1);
  GameView* hud = pages->gameView;
  EXPECT_EQ(hud->layout()->selectedIndex(), 1);
  EXPECT_EQ(hud->titleText(), "CLASSIC");
  for (int step = 1; step <= 2; ++step) {
    manager->OnEnemyDie(nullptr);  // a level without enemies: the first death wins it
    // The win does not change the level at once. This wait lets the change begin, and
    // FinishStateChange then carries it through.
    RunSeconds(1.1f);
    ASSERT_TRUE(game->FinishStateChange());
    // The mission's level counts from 0: after two wins it is 2, which is the third level, and the
    // first two markers have look 1.
    ASSERT_EQ(manager->curMissionLevel(), step);
  }
  EXPECT_EQ(hud->missionLayout()->selectedIndex(), 2);
  EXPECT_EQ(Looks(hud->missionMarkers()), (std::vector<int>{1, 1, 0, 0, 0}));
  EXPECT_FLOAT_EQ(hud->passLine()->rect().width(), 120.0f);
}

TEST_F(PageManagerTest, ABoomDragShowsTheArrowOnlyPastSixtyUnitsFortyFromTheFinger) {
  UIManger* pages = Start();
  Enter(GAME_TYPE::BOOM, 1);
  GameView* hud = pages->gameView;
  engine::Input* input = engine::Input::Get();
  // The design is 720 x 1280 on a 720 x 1280 screen: a pixel is a canvas unit.
  const engine::Vector2 start{360.0f, 700.0f};  // window pixels, y from the top
  input->QueuePointer(engine::TouchPhase::Began, start);
  game->Frame();
  ASSERT_TRUE(hud->dragStart()->activeSelf());
  // Moves give the finger's position, not a step from the last one. The first lies 50 units from
  // the start, under the limit of 60, and the next lies 100 units from it.
  input->QueuePointer(engine::TouchPhase::Moved, start + engine::Vector2{0.0f, 50.0f});
  game->Frame();
  EXPECT_FALSE(hud->arrow()->activeSelf()) << "50 units";
  input->QueuePointer(engine::TouchPhase::Moved, start + engine::Vector2{0.0f, 100.0f});
  game->Frame();
  ASSERT_TRUE(hud->arrow()->activeSelf()) << "100 units";
  const auto at = [](engine::GameObject* o) { return o->GetComponent<engine::RectTransform>()->anchoredPosition(); };
  const engine::Vector2 startAt = at(hud->dragStart());
  const engine::Vector2 finger = at(hud->dragTop());
  // Window y grows downward and root y upward, so 100 pixels down the window read as -100 here.
  EXPECT_NEAR(finger.y - startAt.y, -100.0f, 0.01f) << "the finger marker follows (root y is up)";
  // The finger is at -100 from the start and the arrow 40 back toward it, at -60. An arrow placed
  // on the far side of the finger would give -40 here.
  EXPECT_NEAR(at(hud->arrow()).y - finger.y, 40.0f, 0.01f) << "40 units from the finger toward the start";
  EXPECT_NEAR(at(hud->arrow()).x, finger.x, 0.01f);
  EXPECT_NEAR(hud->arrow()->transform()->localEulerAngles().z, 180.0f, 0.01f);
  input->QueuePointer(engine::TouchPhase::Ended, start + engine::Vector2{0.0f, 100.0f});
  game->Frame();
  // One check for three objects: it fails if the arrow, the start marker or the finger marker is
  // still active after the release.
  EXPECT_FALSE(hud->arrow()->activeSelf() || hud->dragStart()->activeSelf() || hud->dragTop()->activeSelf());
}

TEST_F(PageManagerTest, TheTutorialButtonShowsOnTheFirstTwoLevelsAndTheBackKeyLeaves) {
  UIManger* pages = Start();
  for (int level : {1, 2, 3}) {
    Enter(GAME_TYPE::CLASSIC, level);
    std::string error;
    // Resolve gives null for a button that is not showing, so levels 1 and 2 must find it and
    // level 3 must not.
    const bool shown = ricochet::ScreenTargets::Current()->Resolve("GameView.tipsBtn", error) != nullptr;
    EXPECT_EQ(shown, level < 3) << "level " << level;
  }
  Settle();
  engine::Input::Get()->QueueKey(engine::KeyCode::Escape, true);
  game->Frame();
  engine::Input::Get()->QueueKey(engine::KeyCode::Escape, false);
  ASSERT_TRUE(game->FinishStateChange());
  EXPECT_EQ(manager->curState(), GAME_STATE::MENU);
  // In the MENU state this number does not name a level to play: it picks the menu page.
  EXPECT_EQ(manager->curLevel(), 1) << "the level select";
  EXPECT_FALSE(pages->gameView->IsShowing());
}

TEST_F(PageManagerTest, TwoRefusalsOneSecondApartKeepTheToastUpUntilOneAndAHalfSecondsAfterTheSecond) {
  UIManger* pages = Start();
  pages->Show("MoreCoins");
  pages->moreCoinsView->Reset("We need more gold coins!");
  EXPECT_EQ(pages->moreCoinsView->titleLabel()->text(), "We need more gold coins!");
  RunSeconds(1.0f);
  pages->moreCoinsView->Reset("Unlock as you play");
  // Had the second message not restarted the time, the toast would have closed 1.5 s after the
  // first one, which is 0.5 s into this wait.
  RunSeconds(1.4f);
  EXPECT_TRUE(pages->moreCoinsView->IsShowing()) << "2.4 s after the first, 1.4 s after the second";
  RunSeconds(0.2f);
  EXPECT_FALSE(pages->moreCoinsView->IsShowing());
  EXPECT_TRUE(pages->ShowList.empty());
}

TEST_F(PageManagerTest, TheRatingPromptTellsItsOpenerWhetherThePlayerWentToRate) {
  UIManger* pages = Start();
  std::vector<bool> heard;
  // The callback is static and refers to a local list, so it is cleared at the end of the test.
  ricochet::RateView::OnRateCloseAction = [&](bool dismissed) { heard.push_back(dismissed); };
  // Going to rate gives false; closing from any panel gives true.
  struct Case {
    std::vector<const char*> taps;
    int panelBeforeLast;
    bool dismissed;
  };
  const Case cases[] = {
      {{"RateView.loveBtn", "RateView.rateBtn"}, ricochet::RateView::kRatePanel, false},
      {{"RateView.closeBtn"}, ricochet::RateView::kAskPanel, true},
      {{"RateView.loveBtn", "RateView.rateCloseBtn"}, ricochet::RateView::kRatePanel, true},
      {{"RateView.notBtn", "RateView.sorryOkBtn"}, ricochet::RateView::kSorryPanel, true},
      {{"RateView.notBtn", "RateView.sorryCloseBtn"}, ricochet::RateView::kSorryPanel, true},
  };
  for (const Case& c : cases) {
    heard.clear();
    pages->Show("RateView");
    RunSeconds(0.4f);
    for (size_t i = 0; i < c.taps.size(); ++i) {
      if (i + 1 == c.taps.size()) {
        // The panel is checked just before the last tap. With two taps this proves that the first
        // one switched panels; with a single tap it checks the panel the page opens on.
        EXPECT_EQ(pages->rateView->viewController()->selectedIndex(), c.panelBeforeLast) << c.taps[i];
      }
      std::string error;
      std::optional<engine::Vector2> at = ricochet::ScreenTargets::Current()->CentreOnScreen(c.taps[i], error);
      ASSERT_TRUE(at) << error;
      engine::Input::Get()->QueuePointer(engine::TouchPhase::Began, *at);
      game->Frame();
      engine::Input::Get()->QueuePointer(engine::TouchPhase::Ended, *at);
      game->Frame();
      // Gives a panel change or a closing time to finish before the next target is looked up.
      RunSeconds(0.3f);
    }
    EXPECT_FALSE(pages->rateView->IsShowing()) << c.taps.back();
    // Comparing the whole list also checks the count: a page that reported its closing twice would
    // fail even with the right value.
    EXPECT_EQ(heard, std::vector<bool>{c.dismissed}) << c.taps.back();
  }
  ricochet::RateView::OnRateCloseAction = nullptr;
}

TEST_F(PageManagerTest, EachTutorialCardShowsOnceForANewPlayer) {
  UIManger* pages = Start();
  manager->SetMissionInfoList({ricochet::MissionInfo{0, {1, 2}}});
  // In play order; -1: no card. A CLASSIC level without its own card shares the first one.
  struct Case {
    GAME_TYPE mode;
    int level;
    int card;
  };
  // The order matters, since a card that was shown is not shown again. CLASSIC 2 comes first and
  // uses up the shared card 0, so CLASSIC 1 gets none; CLASSIC 4 has its own card 5, which then
  // stays away the second time.
  const Case cases[] = {
      {GAME_TYPE::CLASSIC, 2, 0}, {GAME_TYPE::CLASSIC, 1, -1}, {GAME_TYPE::CLASSIC, 4, 5}, {GAME_TYPE::CLASSIC, 4, -1},
      {GAME_TYPE::BOOM, 1, 1},    {GAME_TYPE::MISSION, 1, 4},  {GAME_TYPE::MISSION, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.level);
    Enter(c.mode, c.level);
    ASSERT_TRUE(pages->gameView->IsShowing());
    EXPECT_EQ(pages->tutorialView->IsShowing(), c.card >= 0);
    if (c.card < 0) continue;
    EXPECT_EQ(pages->ShowList.back(), "TutorialView");
    EXPECT_EQ(pages->tutorialView->viewCtl()->selectedIndex(), c.card);
    // The key is the letter T and the card's number, such as T5 for card 5. It is written on
    // showing, so the card counts as seen even if the player has not closed it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("T" + std::to_string(c.card)), 1) << "stored as the card shows";
  }
  // The next run of the game remembers them.
  Start();
  Enter(GAME_TYPE::CLASSIC, 1);
  // Fetches the page manager again, because the pointer from the first Start belongs to the run
  // before.
  EXPECT_EQ(UIManger::Instance()->ShowList, (std::vector<std::string>{"GameView"}));
}

TEST_F(PageManagerTest, TheCardGivesWayToATouchOnTheLevelWhichStillAims) {
  UIManger* pages = Start();
  Enter(GAME_TYPE::CLASSIC, 1);
  ASSERT_TRUE(pages->tutorialView->IsShowing());
  RunSeconds(0.5f);
  const int bullets = manager->curBulletNum();
  Touch({360.0f, 500.0f});  // on the card's picture
  EXPECT_FALSE(pages->tutorialView->IsShowing());
  EXPECT_EQ(pages->ShowList, (std::vector<std::string>{"GameView"}));
  // One touch must do both things: close the card and fire one bullet. Waiting 0.5 s beforehand
  // lets the card finish appearing, and the count was taken before the touch.
  EXPECT_EQ(manager->curBulletNum(), bullets - 1) << "the same touch aimed and fired";

  // From the tips button again; its OK button closes it without a shot.
  Tap("GameView.tipsBtn");
  ASSERT_TRUE(pages->tutorialView->IsShowing());
  EXPECT_EQ(pages->tutorialView->viewCtl()->selectedIndex(), 0);
  RunSeconds(0.5f);
  Tap("TutorialView.okBtn");
  EXPECT_FALSE(pages->tutorialView->IsShowing());
  // Still one bullet less than at the start: neither the tips button nor the OK button let its
  // touch through to the level.
  EXPECT_EQ(manager->curBulletNum(), bullets - 1);
}

TEST_F(PageManagerTest, TheBackKeyClosesTheCardOnlyWhenItIsOnTopAndTheLevelStays) {
  UIManger* pages = Start();
  // With the menus too, as the game runs: their canvas hears the key as well.
  ASSERT_NE(ricochet::UIComponent::Install(*manager), nullptr);
  Enter(GAME_TYPE::CLASSIC, 1);
  pages->Show("RateView");
  PressBack();
  EXPECT_TRUE(pages->tutorialView->IsShowing()) << "another page was shown after the card";
  pages->Close("RateView");
  PressBack();
  EXPECT_FALSE(pages->tutorialView->IsShowing());
  // A wrongly started change to the menu would need time to show. After half a second the state
  // must still be GAME, with no change under way.
  RunSeconds(0.5f);
  EXPECT_EQ(manager->curState(), GAME_STATE::GAME) << "the key closed the card, not the level";
  EXPECT_FALSE(manager->IsChangingState());
  EXPECT_EQ(pages->ShowList, (std::vector<std::string>{"GameView"}));
}

TEST_F(PageManagerTest, TheCardClosesWhenItsLevelIsWonLostOrLeft) {
  UIManger* pages = Start();
  const std::function<void()> ends[] = {
      [this] { manager->PassLevel(false); },
      [this] { manager->FailLevel(0); },
      [this] { manager->ChangeGameState(GAME_STATE::MENU, 1); game->FinishStateChange(); },
  };
  int level = 1;
  for (const auto& end : ends) {
    Enter(GAME_TYPE::CLASSIC, level);
    Settle();
    // The card comes up by itself on level 1 alone. Levels 2 and 3 share it and it has been seen
    // by then, so it is opened by hand there.
    if (!pages->tutorialView->IsShowing()) pages->Show("TutorialView");
    ASSERT_TRUE(pages->tutorialView->IsShowing());
    end();
    EXPECT_FALSE(pages->tutorialView->IsShowing()) << "end " << level;
    // Searches the whole list, because a closed card could leave its name behind under another
    // page, where a look at the top would miss it.
    EXPECT_EQ(std::count(pages->ShowList.begin(), pages->ShowList.end(), "TutorialView"), 0);
    ++level;
  }
  // These last checks describe the third ending, the one that leaves for the menu; a win and a
  // loss were followed by entering the next level.
  EXPECT_EQ(manager->curState(), GAME_STATE::MENU);
  EXPECT_FALSE(pages->gameView->IsShowing()) << "the HUD under the card closed too";
}

}  // namespace

TEST_F(PageManagerTest, TheKeyboardsRetryKeyPlaysTheLevelAgainFromTheHud) {
  UIManger* pages = Start();
  Enter(GAME_TYPE::CLASSIC, 1);  // its tutorial card shows once
  Enter(GAME_TYPE::CLASSIC, 3);  // so nothing covers the HUD here
  Settle();
  const std::vector<int> fresh = Looks(pages->gameView->bulletList());
  manager->Shot();
  // Proves that the shot changed the icons. Without this, the final comparison could pass even if
  // the retry key did nothing to the bullets.
  ASSERT_NE(Looks(pages->gameView->bulletList()), fresh);
  engine::Input::Get()->QueueKey(engine::KeyCode::R, true);
  game->Frame();
  engine::Input::Get()->QueueKey(engine::KeyCode::R, false);
  ASSERT_TRUE(game->FinishStateChange());
  EXPECT_EQ(manager->curState(), GAME_STATE::GAME);
  EXPECT_EQ(manager->curLevel(), 3);
  EXPECT_EQ(Looks(pages->gameView->bulletList()), fresh) << "a fresh stock of bullets";
}
