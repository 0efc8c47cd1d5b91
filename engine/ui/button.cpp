#include "engine/ui/button.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

Image* Button::target() const { return targetGraphic != nullptr ? targetGraphic : gameObject()->GetComponent<Image>(); }

void Button::SetInteractable(bool value) {
  interactable_ = value;
  if (!value) pressed_ = false;
  RefreshLook();
}

bool Button::IsInteractable() const { return interactable_ && isActiveAndEnabled() && groupsAbove_.Interactable(gameObject()); }

void Button::Click() {
  if (IsInteractable()) Clicked();
}

bool Button::OnPointerDown(PointerEvent& e) {
  if (!IsInteractable()) return true;  // a disabled button still swallows the press
  pressed_ = true;
  RefreshLook();
  return true;
}

void Button::OnPointerUp(PointerEvent& e) {
  pressed_ = false;
  RefreshLook();
}

void Button::OnPointerClick(PointerEvent& e) { Click(); }

void Button::OnEnable() {
  pressed_ = false;
  RefreshLook();
}

// A canvas group above may change at any time; the look follows it each frame.
void Button::LateUpdate() { RefreshLook(); }

void Button::RefreshLook() {
  const ButtonLook look = !IsInteractable() ? ButtonLook::Disabled : pressed_ ? ButtonLook::Pressed : ButtonLook::Normal;
  if (look == look_ && lookApplied_) return;
  Image* image = target();
  if (image == nullptr) return;
  // A swapped sprite is put back when the state ends; the picture's own sprite may be
  // changed by the screen in between, and that one is kept.
  if (swapped_) image->sprite = normalSprite_;
  swapped_ = false;
  look_ = look;
  lookApplied_ = true;
  const std::string* swap = nullptr;
  switch (look) {
    case ButtonLook::Normal:
      image->stateTint = normalColor;
      break;
    case ButtonLook::Pressed:
      image->stateTint = pressedColor;
      swap = &pressedSprite;
      break;
    case ButtonLook::Disabled:
      image->stateTint = disabledColor;
      swap = &disabledSprite;
      break;
  }
  if (swap != nullptr && !swap->empty()) {
    normalSprite_ = image->sprite;
    image->sprite = *swap;
    swapped_ = true;
  }
}

void Button::Fields(FieldVisitor& v) {
  v.Field("targetGraphic", targetGraphic);
  v.Field("interactable", interactable_);
  v.Field("normalColor", normalColor);
  v.Field("pressedColor", pressedColor);
  v.Field("disabledColor", disabledColor);
  v.Field("pressedSprite", pressedSprite);
  v.Field("disabledSprite", disabledSprite);
}

REGISTER_COMPONENT(Button);

}  // namespace engine
