/*
 * Moves the content by its anchored y from three sources: drag events, the wheel and the glide or
 * spring in Update. Drags add up in frameDrag_, which Update turns into velocity_ while the finger
 * is down; once OnEndDrag clears dragging_, Update spends that speed. All moves go through Place,
 * which reports them to onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* ScrollRect::view() const { return viewport != nullptr ? viewport : gameObject()->GetComponent<RectTransform>(); }

float ScrollRect::viewportHeight() const {
  const RectTransform* v = view();
  return v != nullptr ? v->rect().height() : 0.0f;
}

float ScrollRect::offset() const { return content != nullptr ? content->anchoredPosition().y : 0.0f; }

float ScrollRect::maxOffset() const {
  if (content == nullptr) return 0.0f;
  return std::max(content->rect().height() - viewportHeight(), 0.0f);
}

// Doesn't clamp, since elastic drags and glides may pass the ends; callers that must stay inside
// clamp first. An unchanged value raises no event.
void ScrollRect::Place(float value) {
  if (content == nullptr || value == offset()) return;
  content->SetAnchoredPosition({content->anchoredPosition().x, value});
  onValueChanged.Invoke(value);
}

void ScrollRect::SetOffset(float value) {
  // Without this, a glide in progress would carry on from the new offset.
  velocity_ = 0.0f;
  Place(std::clamp(value, 0.0f, maxOffset()));
}

float ScrollRect::normalizedPosition() const {
  const float max = maxOffset();
  // Content shorter than the view counts as being at the top. With maxOffset 400, offset 100 gives
  // 0.75.
  return max > 0.0f ? 1.0f - std::clamp(offset() / max, 0.0f, 1.0f) : 1.0f;
}

void ScrollRect::SetNormalizedPosition(float value) { SetOffset((1.0f - std::clamp(value, 0.0f, 1.0f)) * maxOffset()); }

bool ScrollRect::OnBeginDrag(PointerEvent& e) {
  if (content == nullptr) return false;
  dragging_ = true;
  velocity_ = 0.0f;
  frameDrag_ = 0.0f;
  return true;
}

void ScrollRect::OnDrag(PointerEvent& e) {
  float delta = e.canvasDelta.y;  // the finger going up takes the content up: further down the list
  const float now = offset();
  if (elastic && (now < 0.0f || now > maxOffset())) delta *= 0.5f;  // resistance past the ends
  frameDrag_ += delta;
  const float next = elastic ? now + delta : std::clamp(now + delta, 0.0f, maxOffset());
  Place(next);
}

void ScrollRect::OnEndDrag(PointerEvent& e) { dragging_ = false; }

bool ScrollRect::OnScroll(PointerEvent& e) {
  if (content == nullptr) return false;
  SetOffset(offset() - e.scrollDelta * scrollSensitivity);
  return true;
}

void ScrollRect::Update() {
  const float dt = Time::unscaledDeltaTime();
  // dt is a divisor below, so a frame of zero length has to stop here.
  if (dt <= 0.0f || content == nullptr) return;
  // Each frame closes half the gap to the finger's speed: a steady 1000 units per second reads
  // 500, 750, 875. Holding still halves it the same way, so a pause before letting go weakens the
  // flick.
  if (dragging_) {
    // The speed of the finger, smoothed over frames, is what a flick leaves behind.
    velocity_ = inertia ? velocity_ + (frameDrag_ / dt - velocity_) * 0.5f : 0.0f;
    frameDrag_ = 0.0f;
    return;
  }
  float now = offset();
  const float max = maxOffset();
  if (now < 0.0f || now > max) {
    const float bound = now < 0.0f ? 0.0f : max;
    if (!elastic) {
      velocity_ = 0.0f;
      Place(bound);
      return;
    }
    // Spring back: close most of the gap within `elasticity` seconds.
    const float keep = std::exp(-dt / std::max(elasticity, 0.01f) * 3.0f);
    // With elasticity 0.1, a frame of 0.1 s keeps exp(-3), about 0.05, of the gap: 100 units past
    // the end become 5. The decay alone would only creep towards the bound, hence the snap within
    // half a unit.
    float next = bound + (now - bound) * keep;
    if (std::abs(next - bound) < 0.5f) next = bound;
    velocity_ = 0.0f;
    Place(next);
    return;
  }
  if (velocity_ == 0.0f) return;
  // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a speed of
  // 1000 falls to 135 after one second, however many frames that takes.
  velocity_ *= std::pow(decelerationRate, dt);
  if (std::abs(velocity_) < 1.0f) velocity_ = 0.0f;
  now += velocity_ * dt;
  // An elastic glide may run past the end; the next Update then drops its speed and springs back.
  if (!elastic) now = std::clamp(now, 0.0f, max);
  Place(now);
}

void ScrollRect::Fields(FieldVisitor& v) {
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("inertia", inertia);
  v.Field("decelerationRate", decelerationRate);
  v.Field("elastic", elastic);
  v.Field("elasticity", elasticity);
  v.Field("scrollSensitivity", scrollSensitivity);
}

REGISTER_COMPONENT(ScrollRect);

}  // namespace engine
