/*
 * Finds the UI element under a touch or wheel position and delivers the events to it and its
 * ancestors. RouteTouch runs a gesture as a small state machine: Begin raycasts and fixes the
 * press target, Move may turn the press into a drag, End sends either the end of the drag or the
 * clicks, and Reset clears the state. Two kinds of receivers work side by side: UiTouchEvents
 * listeners, which are told along the whole ancestor chain, and UiPointerHandler components, where
 * the first one to accept takes the event. Targets are kept as Ref and looked up again before each
 * use, because callbacks run in between.
 */
#include "engine/ui/ui_input.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_touch_events.h"

namespace engine {
namespace {

// An object can be hit through an enabled Graphic with raycastTarget set, or through enabled
// UiTouchEvents even without any graphic.
bool IsTarget(const GameObject* o) {
  for (const auto& c : o->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g != nullptr && g->raycastTarget) return true;
    if (dynamic_cast<const UiTouchEvents*>(c.get()) != nullptr) return true;
  }
  return false;
}

bool IsUnder(const Transform* t, const GameObject* ancestor) {
  for (; t != nullptr; t = t->parent()) {
    if (t->gameObject() == ancestor) return true;
  }
  return false;
}

// The first handler from `from` up to the top of its tree for which `take` says yes.
template <typename Take>
Component* Bubble(RectTransform* from, Take&& take) {
  for (Transform* t = from != nullptr ? from->transform() : nullptr; t != nullptr; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<UiPointerHandler*>(c.get()); h != nullptr && take(*h)) return c.get();
    }
  }
  return nullptr;
}

UiPointerHandler* HandlerOf(const Ref<Component>& ref) {
  Component* c = ref.Get();
  return c != nullptr ? dynamic_cast<UiPointerHandler*>(c) : nullptr;
}

// Flips y from top-down to the bottom-up pixels Raycast expects: on a 1280 pixel high screen, y =
// 100 becomes 1180.
Vector2 FromTop(const Vector2& screen) { return {screen.x, static_cast<float>(Screen::height()) - screen.y}; }

}  // namespace

// Modules already present are reused, so a repeated call only sets the router again.
UiInput* UiInput::Install(Engine& engine) {
  Input* input = engine.GetModule<Input>();
  if (input == nullptr) input = engine.AddModule(std::make_unique<Input>());
  UiInput* ui = engine.GetModule<UiInput>();
  if (ui == nullptr) ui = engine.AddModule(std::make_unique<UiInput>());
  input->SetRouter(ui);
  return ui;
}

UiInput* UiInput::Get() { return Engine::HasCurrent() ? Engine::Current().GetModule<UiInput>() : nullptr; }

// Ten pixels at 160 dpi, growing with density: 320 dpi gives 20. Lower densities count as 160, so
// the threshold never drops below 10.
float UiInput::DragThreshold() const { return 10.0f * std::max(Screen::dpi(), 160.0f) / 160.0f; }

// Depth-first search that returns the topmost hit in this branch. An inactive, untouchable or
// pass-through object rules out its whole subtree, not just itself.
RectTransform* UiInput::HitIn(Transform* t, const UiRect& parentRect, const UiAffine& parentToCanvas, UiRect clip,
                              bool clipped, const Vector2& point) {
  GameObject* o = t->gameObject();
  if (!o->activeInHierarchy()) return nullptr;
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (rt == nullptr || !rt->touchable) return nullptr;  // a 3D object under the UI takes no touches
  if (const auto* group = o->GetComponent<CanvasGroup>(); group != nullptr && group->enabled() && !group->blocksRaycasts) {
    return nullptr;
  }
  UiRect rect;
  UiAffine toCanvas;
  rt->PlaceUnder(parentRect, parentToCanvas, rect, toCanvas);
  if (const auto* mask = o->GetComponent<RectMask>(); mask != nullptr && mask->enabled()) {
    // The clip is the axis-aligned box around the mask, so a rotated mask lets through touches in
    // the corners of that box.
    const UiRect bounds = toCanvas.Bounds(rect);
    clip = clipped ? clip.Intersect(bounds) : bounds;
    clipped = true;
  }
  // Only the clip prunes the branch here. The element's own rectangle is tested last, so children
  // that stick out of an unmasked parent can still be hit.
  if (clipped && !clip.Contains(point)) return nullptr;
  // Later children are drawn over earlier ones, and children over their parent, so the search runs
  // backwards and tries the object itself last.
  for (int i = t->childCount(); i-- > 0;) {
    if (i >= t->childCount()) continue;
    if (RectTransform* hit = HitIn(t->GetChild(i), rect, toCanvas, clip, clipped, point)) return hit;
  }
  // The point is taken back into the element's own space, which keeps the test exact for rotated
  // elements.
  if (IsTarget(o) && rect.Contains(toCanvas.Inverse().Apply(point))) return rt;
  return nullptr;
}

RectTransform* UiInput::Raycast(const Vector2& screen) {
  Canvas::RootCanvasesTopFirst(canvases_);
  for (Canvas* canvas : canvases_) {
    if (!canvas->isActiveAndEnabled() || canvas->rectTransform() == nullptr) continue;
    // Layout is brought up to date before the point is converted and the tree is walked.
    canvas->UpdateLayout();
    if (RectTransform* hit = HitIn(canvas->transform(), UiRect{}, UiAffine{}, UiRect{}, false, canvas->ScreenToCanvas(screen))) {
      return hit;
    }
  }
  return nullptr;
}

void UiInput::Capture(UiTouchEvents* events) {
  // Capturing works only during a touch the UI has taken; the duplicate check below keeps a
  // listener from hearing each move twice.
  if (events == nullptr || !touchTaken_) return;
  for (const auto& c : captors_) {
    if (c.Get() == events) return;
  }
  captors_.emplace_back(events);
}

void UiInput::Reset() {
  touchTaken_ = dragging_ = false;
  pressTarget_.Reset();
  pressHandler_.Reset();
  dragHandler_.Reset();
  touched_.clear();
  captors_.clear();
}

bool UiInput::RouteTouch(const TouchEvent& event) {
  const Vector2 p = FromTop(event.screenPosition);
  switch (event.phase) {
    case TouchPhase::Began:
      // State left from a touch that never ended is dropped before the new one starts.
      Reset();
      Begin(p);
      return touchTaken_;
    case TouchPhase::Moved:
      if (!touchTaken_) return false;
      Move(p);
      return true;
    case TouchPhase::Ended:
      if (!touchTaken_) return false;
      End(p);
      Reset();
      return true;
  }
  return false;
}

void UiInput::Begin(const Vector2& p) {
  RectTransform* hit = Raycast(p);
  if (hit == nullptr) return;
  // Set before any listener runs, because Capture ignores calls while no touch is taken. The touch
  // belongs to the UI from here on, even if no handler accepts the press.
  touchTaken_ = true;
  pressTarget_ = hit;
  pressPosition_ = lastPosition_ = p;
  for (Transform* t = hit->transform(); t != nullptr; t = t->parent()) {
    auto* events = t->gameObject()->GetComponent<UiTouchEvents>();
    if (events == nullptr || !events->isActiveAndEnabled()) continue;
    // Recorded before the call, so a listener that stops the event still hears the touch end; the
    // ancestors above it hear neither.
    touched_.emplace_back(events);
    UiTouchEvent e{p, events, this};
    events->onTouchBegin.Invoke(e);
    if (e.stopped) break;
  }
  PointerEvent e{p, p, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f, pressTarget_.Get(), false};
  pressHandler_ = Bubble(pressTarget_.Get(), [&e](UiPointerHandler& h) { return h.OnPointerDown(e); });
}

void UiInput::Move(const Vector2& p) {
  const Vector2 delta = p - lastPosition_;
  lastPosition_ = p;
  // Indexed rather than iterated, since a listener may call Capture and grow the vector during the
  // loop.
  for (size_t i = 0; i < captors_.size(); ++i) {
    if (UiTouchEvents* events = captors_[i].Get(); events != nullptr && events->isActiveAndEnabled()) {
      events->onTouchMove.Invoke(UiTouchEvent{p, events, this});
    }
  }
  const Canvas* canvas = pressTarget_ ? pressTarget_->canvas() : nullptr;
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  // The delta goes out in screen pixels and in canvas units: 30 pixels at a scale factor of 1.5
  // are 20 units.
  PointerEvent e{p, pressPosition_, delta, delta / scale, 0.0f, pressTarget_.Get(), dragging_};
  // Distance is measured from the press position, not summed over moves. If no handler accepts the
  // drag, dragging_ stays false: later moves past the threshold ask again, and the release can
  // still click.
  if (!dragging_ && glm::length(p - pressPosition_) >= DragThreshold()) {
    e.dragging = true;
    dragHandler_ = Bubble(pressTarget_.Get(), [&e](UiPointerHandler& h) { return h.OnBeginDrag(e); });
    if (dragHandler_) {
      dragging_ = true;
      // The press turns into a drag: the button under the finger lets go without a click.
      if (UiPointerHandler* pressed = HandlerOf(pressHandler_)) pressed->OnPointerUp(e);
      pressHandler_.Reset();
    }
  }
  if (dragging_) {
    if (UiPointerHandler* drag = HandlerOf(dragHandler_)) drag->OnDrag(e);
  }
}

void UiInput::End(const Vector2& p) {
  const Vector2 delta = p - lastPosition_;
  lastPosition_ = p;
  const Canvas* canvas = pressTarget_ ? pressTarget_->canvas() : nullptr;
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  PointerEvent e{p, pressPosition_, delta, delta / scale, 0.0f, pressTarget_.Get(), dragging_};
  // Those that captured the touch hear its end too, though it began elsewhere.
  for (const auto& c : captors_) {
    if (std::find(touched_.begin(), touched_.end(), c) == touched_.end()) touched_.push_back(c);
  }
  for (size_t i = 0; i < touched_.size(); ++i) {
    if (UiTouchEvents* events = touched_[i].Get(); events != nullptr && events->isActiveAndEnabled()) {
      events->onTouchEnd.Invoke(UiTouchEvent{p, events, this});
    }
  }
  // A drag ends without any click, for pointer handlers and touch listeners alike.
  if (dragging_) {
    if (UiPointerHandler* drag = HandlerOf(dragHandler_)) drag->OnEndDrag(e);
  } else {
    RectTransform* releasedOn = Raycast(p);
    if (UiPointerHandler* pressed = HandlerOf(pressHandler_)) {
      pressed->OnPointerUp(e);
      // Looked up again because OnPointerUp may have destroyed the component. A click needs the
      // release to land on the handler's object or a descendant, so pressing a button's label and
      // releasing on its icon counts.
      Component* c = pressHandler_.Get();
      if (c != nullptr && releasedOn != nullptr && IsUnder(releasedOn->transform(), c->gameObject())) pressed->OnPointerClick(e);
    }
    for (size_t i = 0; i < touched_.size(); ++i) {
      UiTouchEvents* events = touched_[i].Get();
      if (events == nullptr || !events->isActiveAndEnabled() || releasedOn == nullptr) continue;
      if (IsUnder(releasedOn->transform(), events->gameObject())) events->onClick.Invoke(UiTouchEvent{p, events, this});
    }
  }
}

bool UiInput::RouteKey(KeyCode key) {
  if (key != KeyCode::Escape) return false;
  Canvas::RootCanvasesTopFirst(canvases_);
  // The first active canvas whose HandleBack returns true consumes the key; otherwise it is
  // reported as unhandled.
  for (Canvas* canvas : canvases_) {
    if (canvas->isActiveAndEnabled() && canvas->HandleBack()) return true;
  }
  return false;
}

bool UiInput::RouteScroll(const Vector2& screenPosition, float delta) {
  const Vector2 p = FromTop(screenPosition);
  RectTransform* hit = Raycast(p);
  if (hit == nullptr) return false;
  PointerEvent e{p, p, {0.0f, 0.0f}, {0.0f, 0.0f}, delta, hit, false};
  Bubble(hit, [&e](UiPointerHandler& h) { return h.OnScroll(e); });
  // The UI keeps the scroll whenever an element is under the pointer, even if no handler took it.
  return true;
}

}  // namespace engine
