#pragma once
// A button: a press on it and a release over it, without dragging, clicks it. Its
// target picture shows the normal, pressed or disabled look (a tint, and a sprite when
// one is set for that state). It does nothing while not interactable, or while a
// canvas group above it is not interactable.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_touch_events.h"

namespace engine {

class Image;

enum class ButtonLook { Normal, Pressed, Disabled };

class Button : public Component, public UiPointerHandler {
 public:
  Image* targetGraphic = nullptr;  // the picture on the same object when not set
  // Tints over the picture's colour per state.
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  std::string pressedSprite;   // empty: the normal sprite, tinted
  std::string disabledSprite;

  // The click listeners; replace them with onClick.Set(...).
  UiListeners<> onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable, and no canvas group above says otherwise.
  bool IsInteractable() const;
  ButtonLook look() const { return look_; }
  // Clicks the button as a press would (for scripts and tests); nothing when not interactable.
  void Click();

  bool OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerClick(PointerEvent& e) override;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void LateUpdate() override;

 protected:
  virtual void Clicked() { onClick.Invoke(); }
  void RefreshLook();

 private:
  Image* target() const;
  bool interactable_ = true;
  bool pressed_ = false;
  ButtonLook look_ = ButtonLook::Normal;
  std::string normalSprite_;
  bool lookApplied_ = false;
  bool swapped_ = false;
  mutable CanvasGroupsAbove groupsAbove_;  // asked every frame by the look
};

}  // namespace engine
