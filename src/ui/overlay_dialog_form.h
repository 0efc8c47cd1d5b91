#pragma once
// A popup on the overlay canvas, above every other form; it animates as a DialogForm but
// closes at once when asked to.
#include "ui/dialog_form.h"

namespace ricochet {

class OverlayDialogForm : public DialogForm {
 protected:
  engine::Transform* FormParent() const override;
  bool ClosesAtOnceWhenAsked() const override { return true; }
};

}  // namespace ricochet
