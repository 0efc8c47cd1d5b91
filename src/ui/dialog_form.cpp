/*
 * Runs a popup's opening and closing as two tweens, one on the canvas group's alpha and one on the
 * panel's scale. OnOpen and OnClose call the base form first, then raise mLockFlag and give
 * Animate a callback that lowers it, so the flag covers the whole movement. The closing callback
 * also deactivates the object, which therefore stays active until the panel has shrunk.
 */
#include "ui/dialog_form.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace ricochet {

REGISTER_COMPONENT(DialogForm);

void DialogForm::Fields(engine::FieldVisitor& v) {
  v.Field("canvasGroup", canvasGroup);
  v.Field("dailogRectTransform", dailogRectTransform);
}

// Both tweens are killed first, so a close that interrupts an opening carries on from the alpha
// and scale reached so far. `done` hangs on the scale tween, so it does not depend on the template
// having a canvas group.
void DialogForm::Animate(float alpha, float scale, engine::Ease ease, std::function<void()> done) {
  fade_.Kill();
  pop_.Kill();
  if (canvasGroup != nullptr) {
    engine::CanvasGroup* group = canvasGroup;
    fade_ = engine::Tweens::Float(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, kPopSeconds)
                .SetUpdate(true);
  }
  engine::Transform* panel = dailogRectTransform != nullptr ? dailogRectTransform->transform() : transform();
  pop_ = engine::Tweens::Scale(panel, scale, kPopSeconds).SetEase(ease).SetUpdate(true).OnComplete(std::move(done));
}

void DialogForm::OnOpen(const std::any& userData, bool immediately) {
  UIFormLogic::OnOpen(userData, immediately);
  gameObject()->SetActive(true);
  mLockFlag = true;
  if (canvasGroup != nullptr) canvasGroup->alpha = kHiddenAlpha;
  engine::Transform* panel = dailogRectTransform != nullptr ? dailogRectTransform->transform() : transform();
  panel->SetLocalScale(engine::Vector3(kHiddenScale));
  Animate(1.0f, 1.0f, engine::Ease::OutBack, [this] { mLockFlag = false; });
}

void DialogForm::OnClose(const std::any& userData, bool immediately) {
  UIFormLogic::OnClose(userData, immediately);
  mLockFlag = true;
  if (immediately && ClosesAtOnceWhenAsked()) {
    fade_.Kill();
    pop_.Kill();
    mLockFlag = false;
    gameObject()->SetActive(false);
    return;
  }
  Animate(kHiddenAlpha, kHiddenScale, engine::Ease::InBack, [this] {
    mLockFlag = false;
    gameObject()->SetActive(false);
  });
}

}  // namespace ricochet
