/*
 * Builds the in-game pages and turns the game flow's screen calls into Show and Close on the
 * inherited page stack. Init fills the page pointers and then hands this object to the game flow;
 * OnDestroy takes it back. Calls that use a page directly test its pointer first, while Show
 * ignores a name that has no page.
 */
#include "ui/ui_manger.h"

#include "engine/core/component_registry.h"
#include "game/game_manager.h"
#include "game/screen_targets.h"
#include "ui/screens/finish_view.h"
#include "ui/screens/flash_page_view.h"
#include "ui/screens/game_view.h"
#include "ui/screens/get_skin_dialog.h"
#include "ui/screens/more_coins_view.h"
#include "ui/screens/rate_view.h"
#include "ui/screens/tutorial_view.h"

namespace ricochet {

REGISTER_COMPONENT(UIManger);

template <typename P>
P* UIManger::Register(std::string_view pageName) {
  // AddUI gives null for a name already taken, so the page pointer set from this result is null
  // too.
  P* page = AddUI<P>(pageName);
  if (page == nullptr) return nullptr;
  // Its per-frame work waits until it is shown.
  page->SetEnabled(false);
  if (ScreenTargets* targets = ScreenTargets::Current(); targets != nullptr && page->SelfObject() != nullptr) {
    targets->Register(std::string(pageName), page->SelfObject());
    page->NameTargets(*targets);
  }
  return page;
}

void UIManger::Init() {
  // Must come first: it makes the root object that AddUI hands to every page.
  UIMangerBase<UIManger>::Init();
  gameView = Register<GameView>(UIInfo::GameView);
  flashPageView = Register<FlashPageView>(UIInfo::FlashPageView);
  finishView = Register<FinishView>(UIInfo::FinishView);
  getSkinDialog = Register<GetSkinDialog>(UIInfo::GetSkinDialog);
  tutorialView = Register<TutorialView>(UIInfo::TutorialView);
  moreCoinsView = Register<MoreCoinsView>(UIInfo::MoreCoinsView);
  rateView = Register<RateView>(UIInfo::RateView);
  if (ScreenTargets* targets = ScreenTargets::Current()) {
    // The targets keep this function, so it holds a Ref and answers an empty list once the manager
    // is gone.
    engine::Ref<UIManger> self = this;
    targets->pageStack = [self] { return self.Get() != nullptr ? self->ShowList : std::vector<std::string>{}; };
  }
  // Comes last, so the game flow gets its screens only after the pages are registered.
  if (GameManager* game = GameManager::Instance()) game->SetScreens(this);
}

void UIManger::OnDestroy() {
  if (GameManager* game = GameManager::Instance()) game->SetScreens(nullptr);
  if (ScreenTargets* targets = ScreenTargets::Current()) targets->pageStack = nullptr;
  UIMangerBase<UIManger>::OnDestroy();
}

void UIManger::ShowFlashPage() {
  // A cover still uncovering the last change finishes at once, so the new one can show.
  if (flashPageView != nullptr && flashPageView->IsClosing()) flashPageView->FinishClosing();
  Show(UIInfo::FlashPageView);
}

bool UIManger::IsFlashPageShowing() const { return flashPageView != nullptr && flashPageView->IsShowing(); }

void UIManger::ShowGameView() { Show(UIInfo::GameView); }
// Close acts only on the top page: with a dialog above GameView, this call does nothing.
void UIManger::CloseGameView() { Close(UIInfo::GameView, nullptr, true); }

void UIManger::PlayMissionAnima() {
  if (gameView != nullptr) gameView->PlayMissionAnima();
}

void UIManger::UpdateMissionLevel(int missionLevel) {
  if (gameView != nullptr) gameView->UpdateMissionLevel(missionLevel);
}

void UIManger::SetTutorial(int tutorial) {
  if (tutorialView != nullptr) tutorialView->curTutorial = tutorial;
}

void UIManger::ShowTutorial() { Show(UIInfo::TutorialView); }

void UIManger::CloseTutorial() {
  if (tutorialView != nullptr && tutorialView->IsShowing()) Close(UIInfo::TutorialView, nullptr, true);
}

void UIManger::ShowFinishView(bool isWin, int starNum, int preNum, bool addGunProgress) {
  if (finishView == nullptr) return;
  Show(UIInfo::FinishView);
  // Runs even when Show turned back because the page was already showing, so the new result still
  // reaches it.
  finishView->Reset(isWin, starNum, preNum, addGunProgress, false);
}

}  // namespace ricochet
