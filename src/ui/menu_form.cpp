#include "ui/menu_form.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace ricochet {

REGISTER_COMPONENT(MenuForm);

void MenuForm::Fields(engine::FieldVisitor& v) { v.Field("isLeftMoveIn", isLeftMoveIn); }

void MenuForm::OnOpen(const std::any& userData, bool immediately) {
  UIFormLogic::OnOpen(userData, immediately);
  gameObject()->SetActive(true);
  if (immediately) return;
  // A slide still running (a close just before) gives way to this one.
  slide_.Kill();
  engine::Transform* t = transform();
  t->SetLocalPosition({SideOffset(), 0.0f, t->localPosition().z});
  mLockFlag = true;
  // Menus slide in real time: a slowed level left behind must not slow the menu.
  slide_ = engine::Tweens::LocalMoveX(t, 0.0f, kSlideSeconds).SetEase(engine::Ease::OutQuad).SetUpdate(true).OnComplete([this] {
    mLockFlag = false;
  });
}

void MenuForm::OnClose(const std::any& userData, bool immediately) {
  UIFormLogic::OnClose(userData, immediately);
  mLockFlag = true;
  slide_.Kill();
  if (immediately) {
    mLockFlag = false;
    gameObject()->SetActive(false);
    return;
  }
  slide_ = engine::Tweens::LocalMoveX(transform(), SideOffset(), kSlideSeconds)
               .SetEase(engine::Ease::OutQuad)
               .SetUpdate(true)
               .OnComplete([this] {
                 mLockFlag = false;
                 gameObject()->SetActive(false);
               });
}

}  // namespace ricochet
