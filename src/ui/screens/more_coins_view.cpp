/*
 * Shows a short text and closes itself by countdown: InitItems finds the label, Reset arms the
 * timer and Update runs it down.
 */
#include "ui/screens/more_coins_view.h"

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_widget.h"
#include "ui/ui_manger.h"

namespace ricochet {

void MoreCoinsView::InitItems() {
  View::InitItems();
  engine::GameObject* box = FindObject("n0");
  // The label is searched through the box's widget, or by name under the box when it has none. If
  // neither finds it, Reset still runs the timer.
  if (auto* widget = box != nullptr ? box->GetComponent<engine::UiWidget>() : nullptr) {
    titleLabel_ = widget->GetChild<engine::Text>("n1");
  } else if (engine::GameObject* label = box != nullptr ? FindObject("n1", box) : nullptr) {
    titleLabel_ = label->GetComponent<engine::Text>();
  }
}

void MoreCoinsView::Reset(std::string_view text) {
  if (engine::UiWidget* self = Self()) self->PlayTransition("t0");
  remainDuration = kShowSeconds;
  if (titleLabel_ != nullptr) titleLabel_->SetText(text);
}

void MoreCoinsView::Update() {
  if (remainDuration > 0.0f) {
    // The frame that uses up the time still returns; closing follows on the next Update.
    remainDuration -= engine::Time::deltaTime();
    return;
  }
  if (UIManger* pages = UIManger::Instance()) pages->Close(UIInfo::MoreCoinsView, nullptr, true);
}

}  // namespace ricochet
