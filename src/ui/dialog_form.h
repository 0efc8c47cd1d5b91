#pragma once
// A popup over the menus: it fades from half to full opacity while its panel grows from
// half size with an overshoot, in 0.5 s, and shrinks back the same way when it closes.
#include "engine/core/tween.h"
#include "ui/ui_form_logic.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}

namespace ricochet {

class DialogForm : public UIFormLogic {
 public:
  static constexpr float kPopSeconds = 0.5f;
  static constexpr float kHiddenScale = 0.5f;
  static constexpr float kHiddenAlpha = 0.5f;

  // Set in the template: the group that fades the whole popup, and its scaled panel.
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::RectTransform* dailogRectTransform = nullptr;

  void OnOpen(const std::any& userData, bool immediately) override;
  void OnClose(const std::any& userData, bool immediately) override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  // A popup on the menu canvas always animates its closing; the overlay's may skip it.
  virtual bool ClosesAtOnceWhenAsked() const { return false; }

 private:
  void Animate(float alpha, float scale, engine::Ease ease, std::function<void()> done);
  engine::Tween fade_;
  engine::Tween pop_;
};

}  // namespace ricochet
