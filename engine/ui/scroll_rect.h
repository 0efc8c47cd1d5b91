#pragma once
// A vertical scroll view: its content (a child of the view port, anchored to the view
// port's top) moves up and down under the finger, goes on gliding after a flick and
// slows down, springs back when pulled past either end, and follows the mouse wheel.
// The view port clips the content (give it a RectMask). The scroll offset is the
// content's anchored y: 0 shows the top, larger values show further down.
#include "engine/core/component.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_touch_events.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Component, public UiPointerHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // this element when not set
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  bool elastic = true;              // pull past the ends and spring back; else stop there
  float elasticity = 0.1f;          // about how long the spring back takes, seconds
  float scrollSensitivity = 60.0f;  // canvas units per wheel notch

  UiListeners<float> onValueChanged;  // the new offset

  float offset() const;
  void SetOffset(float offset);  // clamped to the ends
  float maxOffset() const;
  // 1 at the top, 0 at the bottom.
  float normalizedPosition() const;
  void SetNormalizedPosition(float value);
  float velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0.0f; }
  bool dragging() const { return dragging_; }
  float viewportHeight() const;

  bool OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;
  bool OnScroll(PointerEvent& e) override;

  void Fields(FieldVisitor& v) override;
  void Update() override;

 private:
  void Place(float offset);
  RectTransform* view() const;
  float velocity_ = 0.0f;
  float frameDrag_ = 0.0f;
  bool dragging_ = false;
};

}  // namespace engine
