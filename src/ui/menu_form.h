#pragma once
// A full-screen menu that slides in from one side in 0.7 s and leaves to the same side.
#include "engine/core/tween.h"
#include "ui/ui_form_logic.h"

namespace ricochet {

class MenuForm : public UIFormLogic {
 public:
  static constexpr float kSlideSeconds = 0.7f;
  static constexpr float kSlideOffset = 1000.0f;

  bool isLeftMoveIn = false;  // set in the template: enters from and leaves to the left

  void OnOpen(const std::any& userData, bool immediately) override;
  void OnClose(const std::any& userData, bool immediately) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  float SideOffset() const { return isLeftMoveIn ? -kSlideOffset : kSlideOffset; }
  engine::Tween slide_;
};

}  // namespace ricochet
