/*
 * Ties the tutorial card's template to the page system. InitItems finds the controller and the OK
 * button, Show turns the controller to the page in `curTutorial`, and both the button and the
 * Escape key end in OnClickCloseBtn, which leaves the closing to the page manager.
 */
#include "ui/screens/tutorial_view.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_widget.h"
#include "game/screen_targets.h"
#include "ui/ui_manger.h"

namespace ricochet {

void TutorialView::InitItems() {
  Dialog::InitItems();
  gComponent = FindObject("n22");
  auto* card = gComponent ? gComponent->GetComponent<engine::UiWidget>() : nullptr;
  // Without the card `viewCtl_` stays null, and Show then leaves the picture alone.
  if (card == nullptr) return;
  viewCtl_ = card->GetController("c1");
  okBtn_ = card->GetChild("OkBtn");
  if (auto* ok = okBtn_ ? okBtn_->GetComponent<engine::Button>() : nullptr) {
    engine::Ref<TutorialView> page = this;
    ok->onClick.Set([page] { if (page) page->OnClickCloseBtn(); });
  }
}

void TutorialView::NameTargets(ScreenTargets& targets) const {
  targets.RegisterFields(name, {{"okBtn", okBtn_.Get()}});
}

// `curTutorial` is read here only, so it must be set before the page is shown.
void TutorialView::Show() {
  Dialog::Show();
  if (viewCtl_ != nullptr) viewCtl_->SetSelectedIndex(curTutorial);
}

void TutorialView::OnClickCloseBtn() {
  if (UIManger* pages = UIManger::Instance()) pages->Close(UIInfo::TutorialView, nullptr, true);
}

void TutorialView::Update() {
  // A key a canvas above took (an advert's card) is not for the pages.
  engine::Input* input = engine::Input::Get();
  if (input == nullptr || !input->GetKeyDown(engine::KeyCode::Escape) || input->GetKeyDownTaken(engine::KeyCode::Escape)) return;
  UIManger* pages = UIManger::Instance();
  if (pages != nullptr && pages->LastShowView() == UIInfo::TutorialView) OnClickCloseBtn();
}

}  // namespace ricochet
