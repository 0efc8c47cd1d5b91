/*
 * Runs the rating prompt as a small state machine whose state is the page index of one controller.
 * InitItems finds the buttons of the three panels and binds them; the answer on the first panel
 * switches to one of the others through Reset. The ways out meet in CloseWith, which closes the
 * page and then reports the outcome to the opener's callback.
 */
#include "ui/screens/rate_view.h"

#include "config/my_ui_config.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_widget.h"
#include "game/screen_targets.h"
#include "platform/platform.h"
#include "ui/ui_manger.h"

namespace ricochet {

std::function<void(bool)> RateView::OnRateCloseAction;

namespace {

// Null in, null out: a missing panel simply leaves its buttons null, and Subscribe passes over
// those.
engine::GameObject* Child(engine::GameObject* parent, std::string_view name) {
  auto* widget = parent != nullptr ? parent->GetComponent<engine::UiWidget>() : nullptr;
  return widget != nullptr ? widget->GetChild(name) : nullptr;
}

void Subscribe(engine::GameObject* button, engine::Ref<RateView> page, void (RateView::*handler)()) {
  auto* b = button != nullptr ? button->GetComponent<engine::Button>() : nullptr;
  // The page is looked up through its Ref at the moment of the click, so a click that comes after
  // the page is gone does nothing.
  if (b != nullptr) b->onClick.Set([page, handler] { if (RateView* p = page.Get()) (p->*handler)(); });
}

}  // namespace

void RateView::InitItems() {
  Dialog::InitItems();
  engine::GameObject* body = FindObject("n2");
  if (auto* widget = body != nullptr ? body->GetComponent<engine::UiWidget>() : nullptr) viewController_ = widget->GetController("c1");
  // Names repeat between levels: "n2" is the body and also the rate panel inside it, and "n22"
  // exists in both the ask and the sorry panel. Each lookup therefore has to start from its own
  // parent.
  engine::GameObject* ask = Child(body, "n7");
  engine::GameObject* rate = Child(body, "n2");
  engine::GameObject* sorry = Child(body, "n8");
  loveBtn_ = Child(ask, "n20");
  notBtn_ = Child(ask, "n21");
  askCloseBtn_ = Child(ask, "n22");
  rateCloseBtn_ = Child(rate, "n19");
  rateBtn_ = Child(rate, "n6");
  sorryCloseBtn_ = Child(sorry, "n22");
  sorryOkBtn_ = Child(sorry, "n23");
  engine::Ref<RateView> page = this;
  Subscribe(loveBtn_.Get(), page, &RateView::OnLoveIteBtonClick);
  Subscribe(notBtn_.Get(), page, &RateView::OnNotBtnClick);
  Subscribe(askCloseBtn_.Get(), page, &RateView::OnCloseBtnClick);
  Subscribe(rateCloseBtn_.Get(), page, &RateView::OnCloseBtnClick);
  Subscribe(rateBtn_.Get(), page, &RateView::OnRateBtnClick);
  Subscribe(sorryCloseBtn_.Get(), page, &RateView::OnCloseBtnClick);
  Subscribe(sorryOkBtn_.Get(), page, &RateView::OnCloseBtnClick);
}

void RateView::NameTargets(ScreenTargets& targets) const {
  targets.RegisterFields(name, {{"loveBtn", loveBtn_.Get()},
                                {"notBtn", notBtn_.Get()},
                                {"closeBtn", askCloseBtn_.Get()},
                                {"rateBtn", rateBtn_.Get()},
                                {"rateCloseBtn", rateCloseBtn_.Get()},
                                {"sorryCloseBtn", sorryCloseBtn_.Get()},
                                {"sorryOkBtn", sorryOkBtn_.Get()}});
}

void RateView::Show() {
  Dialog::Show();
  // The controller still holds the panel of the last visit, so a new showing goes back to the
  // question.
  if (viewController_ != nullptr) viewController_->SetSelectedIndex(kAskPanel);
}

void RateView::Reset(int ctlIndex) {
  if (viewController_ != nullptr) viewController_->SetSelectedIndex(ctlIndex);
  // The opening transition is played again for the new panel, so the switch looks like a fresh
  // dialog.
  if (engine::UiWidget* self = Self()) self->PlayTransition(MyUIConfig::ShowActionName);
}

void RateView::OnLoveIteBtonClick() { Reset(kRatePanel); }
void RateView::OnNotBtnClick() { Reset(kSorryPanel); }

void RateView::OnRateBtnClick() {
  Platform::rating();
  CloseWith(false);
}

void RateView::OnCloseBtnClick() { CloseWith(true); }

void RateView::CloseWith(bool dismissed) {
  // The page is closed before the callback runs, so the opener can go on to other pages. Calling
  // an empty std::function would throw, hence the test below.
  if (UIManger* pages = UIManger::Instance()) pages->Close(UIInfo::RateView, nullptr, true);
  if (OnRateCloseAction) OnRateCloseAction(dismissed);
}

}  // namespace ricochet
