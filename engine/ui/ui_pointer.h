#pragma once
// What a UI element hears of a touch. Positions are screen pixels with y from the
// bottom (convert with RectTransform::ScreenToLocal). Handlers are components that
// also derive from UiPointerHandler; a press bubbles from the element under the finger
// up to the canvas until a handler takes it.
#include "engine/core/math.h"

namespace engine {

class RectTransform;

struct PointerEvent {
  Vector2 position{0.0f};
  Vector2 pressPosition{0.0f};
  Vector2 delta{0.0f};          // screen pixels since the last event of this touch
  Vector2 canvasDelta{0.0f};    // the same in canvas units
  float scrollDelta = 0.0f;     // mouse wheel: positive away from the player
  RectTransform* pressTarget = nullptr;  // what the touch began on
  bool dragging = false;
};

class UiPointerHandler {
 public:
  virtual ~UiPointerHandler() = default;
  // True takes the press: this handler hears the release and the click.
  virtual bool OnPointerDown(PointerEvent& e) { return false; }
  // The press ends: released, or turned into a drag (e.dragging).
  virtual void OnPointerUp(PointerEvent& e) {}
  // Released over the element that took the press, without dragging.
  virtual void OnPointerClick(PointerEvent& e) {}
  // The finger moved far enough to drag; true takes the drag.
  virtual bool OnBeginDrag(PointerEvent& e) { return false; }
  virtual void OnDrag(PointerEvent& e) {}
  virtual void OnEndDrag(PointerEvent& e) {}
  // The mouse wheel over the element; true takes it.
  virtual bool OnScroll(PointerEvent& e) { return false; }
};

}  // namespace engine
