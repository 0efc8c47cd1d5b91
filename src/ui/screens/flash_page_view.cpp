#include "ui/screens/flash_page_view.h"

#include "game/game_manager.h"
#include "ui/ui_manger.h"

namespace ricochet {

void FlashPageView::OnShow() {
  Dialog::OnShow();
  // The cover takes every touch while it closes in, so nothing is aimed at the old level.
  EnableChildrenTouch();
}

void FlashPageView::ShowActionEnd() {
  Dialog::ShowActionEnd();
  // The new level's touches pass while the cover clears.
  DisableChildrenTouch();
  if (UIManger* pages = UIManger::Instance()) pages->Close(UIInfo::FlashPageView, nullptr, true);
  // Only a change under way is finished: a cover shown for its own sake changes nothing.
  if (GameManager* game = GameManager::Instance(); game != nullptr && game->IsChangingState()) game->FinishChangeState();
}

void FlashPageView::Show() {
  Dialog::Show();
  // A package without the cover's transition must not leave the game flow waiting.
  if (!HasShowAction()) ShowActionEnd();
}

}  // namespace ricochet
