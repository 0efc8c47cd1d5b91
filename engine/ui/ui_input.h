#pragma once
// Input routing for the UI: touches, the mouse wheel and the back key reach the
// canvases before the game. A touch goes to the top canvas first (the highest
// sortingOrder); within a canvas, to the element drawn last under the finger whose
// branch is touchable, not clipped away there and not in a group that lets touches
// through. A touch that lands on no element goes on to the game, with its moves and end.
// Escape is the device's back key: the top canvas's back listeners hear it first.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_pointer.h"

namespace engine {

class Canvas;
class Component;
class RectTransform;
class UiTouchEvents;

class UiInput final : public EngineModule, public InputRouter {
 public:
  // Adds the module to `engine` and routes its Input module (added too when missing).
  static UiInput* Install(Engine& engine);
  static UiInput* Get();  // null when the engine has no UI input

  // The element a touch at `screen` (pixels, y from the bottom) lands on, or null.
  RectTransform* Raycast(const Vector2& screen);
  // True while the current touch belongs to the UI.
  bool touchTaken() const { return touchTaken_; }
  // Moves of the current touch go to `events` as well, wherever the finger goes.
  void Capture(UiTouchEvents* events);
  // Screen pixels the finger must travel before a press becomes a drag.
  float DragThreshold() const;

  bool RouteTouch(const TouchEvent& event) override;
  bool RouteKey(KeyCode key) override;
  bool RouteScroll(const Vector2& screenPosition, float delta) override;

 private:
  RectTransform* HitIn(Transform* t, const UiRect& parentRect, const UiAffine& parentToCanvas, UiRect clip, bool clipped,
                       const Vector2& point);
  void Begin(const Vector2& p);
  void Move(const Vector2& p);
  void End(const Vector2& p);
  void Reset();

  std::vector<Canvas*> canvases_;
  bool touchTaken_ = false;
  bool dragging_ = false;
  Vector2 pressPosition_{0.0f};
  Vector2 lastPosition_{0.0f};
  Ref<RectTransform> pressTarget_;
  Ref<Component> pressHandler_;
  Ref<Component> dragHandler_;
  std::vector<Ref<UiTouchEvents>> touched_;
  std::vector<Ref<UiTouchEvents>> captors_;
};

}  // namespace engine
