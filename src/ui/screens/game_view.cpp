/*
 * Runs the level HUD. InitItems finds the widgets and wires their handlers once, Show refills them
 * from the GameManager whenever the page opens, and callbacks from the game and the platform then
 * keep bullets and the skip button current. Touches on the full-screen surface are converted by
 * AimTouch and passed to BottomInputCtl, while in BOOM they also move the drag markers. Show
 * relies on the pointers InitItems stored, so InitItems has to come first; a widget the layout
 * lacks stays null and is skipped. Stored callbacks hold a Ref to the page and test it before use.
 */
#include "ui/screens/game_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_list.h"
#include "engine/ui/ui_widget.h"
#include "game/game_manager.h"
#include "game/screen_targets.h"
#include "platform/flurry_constants.h"
#include "platform/platform.h"
#include "progress/player_data.h"
#include "shooting/bottom_input_ctl.h"
#include "ui/ui_manger.h"

namespace ricochet {
namespace {

// What the aim inputs are told: the touch in stage pixels and window pixels, y from the top.
engine::TouchEvent AimTouch(engine::TouchPhase phase, const engine::Vector2& screenFromBottom) {
  // The position arrives measured from the bottom and is flipped against the screen height: at
  // height 1920, a touch 500 up becomes y 1420. The stage position is computed from the flipped
  // value, so the flip has to come first.
  engine::TouchEvent touch;
  touch.phase = phase;
  touch.screenPosition = {screenFromBottom.x, static_cast<float>(engine::Screen::height()) - screenFromBottom.y};
  touch.stagePosition = engine::Screen::ScreenToStage(touch.screenPosition);
  return touch;
}

// A missing button, or an object without a Button component, is passed over, so a layout may leave
// buttons out.
void OnButton(engine::GameObject* button, std::function<void()> handler) {
  if (button == nullptr) return;
  if (auto* b = button->GetComponent<engine::Button>()) b->onClick.Set(std::move(handler));
}

}  // namespace

void GameView::InitItems() {
  View::InitItems();
  engine::UiWidget* self = Self();
  if (self == nullptr) return;
  bottomCtlPic = FindObject("BottomBtn");
  backBtn = FindObject("BackBtn");
  tipsBtn = FindObject("TipsBtn");
  retryBtn = FindObject("RetryBtn");
  skipBtn = FindObject("SkipBtn");
  skipDisable = FindObject("n28");
  gList = self->GetChild<engine::UiList>("BulletList");
  viewCtl = self->GetController("c1");
  // The mission bar is a widget of its own with its own "c1" controller, separate from the page's
  // "c1" stored in viewCtl. Its list and pass line are therefore looked up inside the bar and not
  // on the page.
  if (engine::GameObject* line = FindObject("MissionLine")) {
    if (auto* bar = line->GetComponent<engine::UiWidget>()) {
      missionCtl = bar->GetController("c1");
      missionItemList = bar->GetChild<engine::UiList>("ItemList");
      linePic = bar->GetChild("PassLine");
    }
  }
  title = self->GetChild<engine::Text>("n24");
  modeLevel = self->GetChild<engine::Text>("ModeLevel");
  clickBtm = FindObject("ClickBtm");
  clickTop = FindObject("ClickTop");
  clickArrow = FindObject("ClickArrow");

  // The surface is stretched over its parent so that a touch can start anywhere on it. The touch
  // component is added when the template has none, because without it no aim input would reach the
  // page.
  if (engine::GameObject* surface = bottomCtlPic.Get()) {
    if (auto* rect = surface->GetComponent<engine::RectTransform>()) rect->Stretch();
    auto* events = surface->GetComponent<engine::UiTouchEvents>();
    if (events == nullptr) events = surface->AddComponent<engine::UiTouchEvents>();
    engine::Ref<GameView> page = this;
    events->onTouchBegin.Set([page](const engine::UiTouchEvent& e) { if (page) page->OnTouchBegin(e); });
    events->onTouchMove.Set([page](const engine::UiTouchEvent& e) { if (page) page->OnTouchMove(e); });
    events->onTouchEnd.Set([page](const engine::UiTouchEvent& e) { if (page) page->OnTouchEnd(e); });
    events->onClick.Set([page](const engine::UiTouchEvent& e) { if (page) page->OnTouchClick(e); });
  }
  engine::Ref<GameView> page = this;
  OnButton(backBtn.Get(), [page] { if (page) page->OnBackBtn(); });
  OnButton(retryBtn.Get(), [page] { if (page) page->OnRetryBtn(); });
  OnButton(tipsBtn.Get(), [page] { if (page) page->OnTipsBtn(); });
  OnButton(skipBtn.Get(), [page] { if (page) page->OnSkipBtn(); });
  // The markers belong to a BOOM drag and stay hidden until ShowClickPoint turns them on.
  HideClickPoint();
}

void GameView::NameTargets(ScreenTargets& targets) const {
  targets.RegisterFields(name, {{"bottomCtlPic", bottomCtlPic.Get()},
                                {"backBtn", backBtn.Get()},
                                {"retryBtn", retryBtn.Get()},
                                {"tipsBtn", tipsBtn.Get()},
                                {"skipBtn", skipBtn.Get()},
                                {"skipDisable", skipDisable.Get()}});
}

// Everything is set again from the current game state, since the same page object serves one level
// after another. Without a GameManager the page opens but keeps its earlier contents.
void GameView::Show() {
  View::Show();
  GameManager* game = gameManager;
  if (game == nullptr) return;
  const int level = game->curLevel();
  if (engine::GameObject* tips = tipsBtn.Get()) tips->SetActive(level < 3);
  // A level counts as passed when it lies below the player's current level in this mode: with
  // current level 9, level 7 is passed and level 9 is not. Without player data it counts as not
  // passed. OnVideoAdsReady reads this flag later.
  isCurLevelPassedBefore = playerData != nullptr && level < playerData->GetCurLevel(game->gameType());
  // The skip button and its grey twin are exact opposites. A level passed before shows the grey
  // one even when a video is ready.
  const bool offerSkip = Platform::isVideoAdsReady() && !isCurLevelPassedBefore;
  if (engine::GameObject* skip = skipBtn.Get()) skip->SetActive(offerSkip);
  if (engine::GameObject* grey = skipDisable.Get()) grey->SetActive(!offerSkip);

  const MissionInfo* mission = game->curMissionInfo();
  if (game->gameType() == GAME_TYPE::MISSION && mission != nullptr) {
    if (viewCtl != nullptr) viewCtl->SetSelectedIndex(1);
    const int count = static_cast<int>(mission->levelId.size());
    // The bar's pages start at three levels: a mission of three picks page 0, one of five picks
    // page 2.
    if (missionCtl != nullptr) missionCtl->SetSelectedIndex(count - 3);
    SetNumItems(missionItemList, count);
    for (int i = 0; missionItemList != nullptr && i < count; ++i) {
      engine::GameObject* marker = missionItemList->GetChildAt(i);
      // Markers count from 0 and their labels from 1. With curMissionLevel 2, the markers labelled
      // 1 and 2 look passed and the line is 2 * 60 = 120 wide.
      SetItemLook(marker, i < game->curMissionLevel() ? kMarkerPassed : kMarkerToPlay);
      if (auto* widget = marker->GetComponent<engine::UiWidget>()) {
        if (auto* text = widget->GetChild<engine::Text>("LevelText")) text->SetText(std::to_string(i + 1));
      }
    }
    if (auto* line = passLine()) line->SetWidth(static_cast<float>(game->curMissionLevel()) * kMissionStepWidth);
  } else if (viewCtl != nullptr) {
    viewCtl->SetSelectedIndex(0);
  }

  // A negative count is treated as no bullets, so the list is never asked for fewer than zero
  // items.
  const int bullets = std::max(0, game->curBulletNum());
  SetNumItems(gList, bullets);
  for (int i = 0; gList != nullptr && i < bullets; ++i) {
    // The first three icons get the star look and later ones the extra look; UpdateBulletNum turns
    // them to spent one by one.
    SetItemLook(gList->GetChildAt(i), i < 3 ? kBulletForStars : kBulletExtra);
  }
  if (gList != nullptr) {
    // Up to nine bullets the list keeps full size; each one beyond takes off a tenth, so 12
    // bullets give 1 - 3/10 = 0.7.
    const float scale = bullets < 9 ? 1.0f : 1.0f - static_cast<float>(bullets - 9) / 10.0f;
    gList->transform()->SetLocalScale({scale, scale, 1.0f});
  }
  ShowModeAndLevel();
  engine::Ref<GameView> page = this;
  // The callbacks can run after the page is gone, so each tests the Ref first, and isShowing then
  // answers false.
  game->onShotBullet = [page](int num) { if (page) page->UpdateBulletNum(num); };
  Platform::gameView.isShowing = [page] { return page && page->IsShowing(); };
  Platform::gameView.onVideoAdsReady = [page] { if (page) page->OnVideoAdsReady(); };
  Platform::gameView.onVideoAdsClosed = [page] { if (page) page->OnViedoAdsClosed(); };
  HideClickPoint();
}

// The shot callback is dropped before the base class closes the page, so later shots no longer
// change the icons of a closed HUD.
void GameView::OnClose() {
  if (gameManager != nullptr) gameManager->onShotBullet = nullptr;
  View::OnClose();
}

void GameView::Update() {
  // The device's back key while the HUD is the last page shown: back to the level select;
  // a keyboard's R plays the level again, as the retry button does. A back key a canvas
  // above took (an advert's card) is not for the HUD, nor is anything while the game
  // stands still under that card.
  engine::Input* input = engine::Input::Get();
  if (input == nullptr || engine::Engine::Current().gamePaused()) return;
  const bool back = input->GetKeyDown(engine::KeyCode::Escape) && !input->GetKeyDownTaken(engine::KeyCode::Escape);
  const bool retry = input->GetKeyDown(engine::KeyCode::R);
  if (!back && !retry) return;
  UIManger* pages = UIManger::Instance();
  // The page check runs only on a frame with a key press. The keys act only while the HUD is the
  // last page shown, and back wins if both go down in the same frame.
  if (pages == nullptr || pages->LastShowView() != UIInfo::GameView) return;
  if (back) OnBackBtn();
  else OnRetryBtn();
}

// The number is used directly as an icon index: with five icons, 4 marks the last one as spent.
// Numbers outside the list are ignored.
void GameView::UpdateBulletNum(int num) {
  if (gList == nullptr || num < 0 || num >= gList->numItems()) return;
  SetItemLook(gList->GetChildAt(num), kBulletSpent);
}

// Here the level counts from 1: level 2 marks the item at index 1 and sets the line to 120. Only
// that one marker changes; the earlier ones keep the look they got from Show or previous calls.
void GameView::UpdateMissionLevel(int level) {
  if (missionItemList == nullptr || level < 1 || level > missionItemList->numItems()) return;
  SetItemLook(missionItemList->GetChildAt(level - 1), kMarkerPassed);
  if (auto* line = passLine()) line->SetWidth(static_cast<float>(level) * kMissionStepWidth);
}

void GameView::ShowModeAndLevel() {
  // Players asked which mode they were in: the mode and the level stay on screen; in a
  // mission, its number and the mode of the level on screen.
  if (modeLevel == nullptr || gameManager == nullptr) return;
  // In a mission gameType() stays MISSION while curGameType() gives the mode of the level being
  // played. InBoom tests the latter, so throw levels inside a mission also get their drag markers.
  if (gameManager->gameType() == GAME_TYPE::MISSION) {
    modeLevel->SetText(fmt::format("MISSION {}  ·  {}", gameManager->curLevel(), ModeTitle(gameManager->curGameType())));
  } else {
    modeLevel->SetText(fmt::format("{}  ·  LEVEL {}", ModeTitle(gameManager->gameType()), gameManager->curLevel()));
  }
}

// The label and title are refreshed before the transition starts, so it plays with the mode of the
// level now on screen.
void GameView::PlayMissionAnima() {
  if (gameManager == nullptr) return;
  ShowModeAndLevel();
  if (title != nullptr) title->SetText(ModeTitle(gameManager->curGameType()));
  if (engine::UiWidget* self = Self()) self->PlayTransition("t0");
}

// A video may become ready after Show has already chosen the grey button, so the pair is swapped
// here. A level passed before keeps the grey one.
void GameView::OnVideoAdsReady() {
  if (isCurLevelPassedBefore) return;
  if (engine::GameObject* skip = skipBtn.Get()) skip->SetActive(true);
  if (engine::GameObject* grey = skipDisable.Get()) grey->SetActive(false);
}

// This is where a watched video pays off: the level is passed only if the advert was not skipped.
// OnSkipBtn itself only starts the video.
void GameView::OnViedoAdsClosed() {
  if (Platform::isVideoAdsSkiped || gameManager == nullptr) return;
  gameManager->PassLevel(true);
  Platform::flurryLogEventMap(608);
}

// ---- the touch surface ----

bool GameView::InBoom() const { return gameManager != nullptr && gameManager->curGameType() == GAME_TYPE::BOOM; }

// Without a RectTransform the screen point is returned unchanged; if the conversion yields no
// value, the root's origin is used instead.
engine::Vector2 GameView::RootPoint(const engine::Vector2& screen) const {
  engine::GameObject* self = SelfObject();
  auto* rect = self != nullptr ? self->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) return screen;
  return rect->ScreenToLocal(screen).value_or(engine::Vector2{0.0f, 0.0f});
}

// The strip gets the touch in every mode, and only BOOM goes on to the markers. The start point is
// kept in clickPos, from which OnTouchMove measures the drag.
void GameView::OnTouchBegin(const engine::UiTouchEvent& e) {
  e.CaptureTouch();
  // The tutorial card gives way to the first touch on the level, which aims as usual.
  if (UIManger* pages = UIManger::Instance()) pages->CloseTutorial();
  if (BottomInputCtl* strip = BottomInputCtl::Instance()) strip->OnTouchBegin(AimTouch(engine::TouchPhase::Began, e.position));
  if (!InBoom()) return;
  clickPos = RootPoint(e.position);
  ShowClickPoint(clickPos);
}

void GameView::OnTouchMove(const engine::UiTouchEvent& e) {
  if (BottomInputCtl* strip = BottomInputCtl::Instance()) strip->OnTouchMove(AimTouch(engine::TouchPhase::Moved, e.position));
  if (!InBoom()) return;
  const engine::Vector2 p = RootPoint(e.position);
  // The vector runs from the finger back to where the drag began, against the finger's movement.
  const engine::Vector2 d = clickPos - p;
  const float lengthSquared = d.x * d.x + d.y * d.y;
  if (engine::GameObject* arrow = clickArrow.Get()) {
    // Comparing squares saves the root for short drags. The threshold also keeps the length above
    // 60, so the division by it below cannot meet zero.
    if (lengthSquared > kArrowShowDistance * kArrowShowDistance) {
      const float length = std::sqrt(lengthSquared);
      arrow->SetActive(true);
      // The arrow sits 40 units from the finger towards the start: a drag from (0, 0) to (0, -100)
      // puts it at (0, -60).
      SetMarkerPosition(arrow, p + d * (kArrowOffset / length));
      // With x given first, the angle is measured from the upward axis, clockwise; the minus turns
      // it counter-clockwise, and the half turn is added last. A drag straight down has d = (0,
      // 100) and gives 180 degrees; a drag to the left has d = (100, 0) and gives -90 + 180 = 90.
      const float degrees = std::atan2(d.x, d.y) * (-180.0f / std::numbers::pi_v<float>) + 180.0f;
      arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    } else {
      arrow->SetActive(false);
    }
  }
  SetMarkerPosition(clickTop.Get(), p);
}

void GameView::OnTouchEnd(const engine::UiTouchEvent& e) {
  if (BottomInputCtl* strip = BottomInputCtl::Instance()) strip->OnTouchEnd(AimTouch(engine::TouchPhase::Ended, e.position));
  if (InBoom()) HideClickPoint();
}

// A click has no phase of its own, so it is reported as Ended; the strip tells it from a lifted
// finger by the separate method.
void GameView::OnTouchClick(const engine::UiTouchEvent& e) {
  if (BottomInputCtl* strip = BottomInputCtl::Instance()) strip->OnClickBtn(AimTouch(engine::TouchPhase::Ended, e.position));
}

// The arrow is left out because at the start the drag has no direction; OnTouchMove shows it once
// the finger is more than 60 units away.
void GameView::ShowClickPoint(const engine::Vector2& pos) {
  for (engine::GameObject* marker : {clickBtm.Get(), clickTop.Get()}) {
    if (marker == nullptr) continue;
    marker->SetActive(true);
    SetMarkerPosition(marker, pos);
  }
}

// Show calls this as well as the touch end, so markers left by an interrupted drag do not appear
// on the next visit.
void GameView::HideClickPoint() {
  for (engine::GameObject* marker : {clickBtm.Get(), clickTop.Get(), clickArrow.Get()}) {
    if (marker != nullptr) marker->SetActive(false);
  }
}

void GameView::SetMarkerPosition(engine::GameObject* marker, const engine::Vector2& p) const {
  if (marker == nullptr) return;
  if (auto* rect = marker->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(p);
}

// ---- buttons ----

void GameView::OnBackBtn() {
  if (gameManager != nullptr) gameManager->ChangeGameState(GAME_STATE::MENU, static_cast<int>(MENU_PAGE::LEVEL));
}

// The level is restarted first and the event logged afterwards. The mode indexes the table of
// retry events, so values outside 0 to 4 leave before the lookup.
void GameView::OnRetryBtn() {
  if (gameManager == nullptr) return;
  gameManager->ChangeGameState(GAME_STATE::GAME, gameManager->curLevel());
  const int mode = static_cast<int>(gameManager->gameType());
  const int level = gameManager->curLevel();
  if (mode < 0 || mode > 4) return;
  // Up to level 50 each mode logs its own event. Beyond that only CLASSIC logs, under one shared
  // event, so a retry of level 51 in BOOM logs nothing.
  if (level <= 50) {
    Platform::flurryLogEventMap(Constant::Flurry::flurryID_Retry[static_cast<size_t>(mode)], std::to_string(level));
  } else if (gameManager->gameType() == GAME_TYPE::CLASSIC) {
    Platform::flurryLogEventMap(Constant::Flurry::flurryID_Retry_GreaterThan50, std::to_string(level));
  }
}

// The card opened here is closed again by the next touch on the surface, in OnTouchBegin.
void GameView::OnTipsBtn() {
  if (UIManger* pages = UIManger::Instance()) pages->Show(UIInfo::TutorialView);
}

void GameView::OnSkipBtn() {
  Platform::showVideoAds(nullptr, nullptr);
  Platform::flurryLogEventMap(607);
}

// ---- items ----

engine::RectTransform* GameView::passLine() const {
  // Null when InitItems found no bar or no line in it, so callers test the result before setting a
  // width.
  engine::GameObject* line = linePic.Get();
  return line != nullptr ? line->GetComponent<engine::RectTransform>() : nullptr;
}

std::string GameView::titleText() const { return title != nullptr ? title->text() : std::string(); }
std::string GameView::modeLevelText() const { return modeLevel != nullptr ? modeLevel->text() : std::string(); }

// The look is the page number of the item's own "c1" controller. An item without a widget or
// controller keeps its appearance.
void GameView::SetItemLook(engine::GameObject* item, int look) {
  if (item == nullptr) return;
  if (auto* widget = item->GetComponent<engine::UiWidget>()) {
    if (engine::UiController* c1 = widget->GetController("c1")) c1->SetSelectedIndex(look);
  }
}

int GameView::ItemLook(engine::UiList* list, int index) {
  if (list == nullptr || index < 0 || index >= list->numItems()) return -1;
  auto* widget = list->GetChildAt(index)->GetComponent<engine::UiWidget>();
  engine::UiController* c1 = widget != nullptr ? widget->GetController("c1") : nullptr;
  return c1 != nullptr ? c1->selectedIndex() : -1;
}

void GameView::SetNumItems(engine::UiList* list, int count) {
  // Items come from the list's pool and surplus ones go back to it from the end.
  if (list != nullptr) list->SetNumItems(count);
}

}  // namespace ricochet
