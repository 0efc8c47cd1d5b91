#pragma once
// Small builders for UI trees in tests: a canvas and elements placed by their layout
// values, and touches fed through the input module as the window would.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_input.h"

namespace ui_test {

using namespace engine;

inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, float match = 0.0f) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<RectTransform>();
  auto* canvas = o->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->matchWidthOrHeight = match;
  return canvas;
}

struct Place {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 position{0.0f, 0.0f};
};

inline RectTransform* MakeElement(const std::string& name, Component* parent, const Place& p) {
  GameObject* o = GameObject::Create(name, parent->gameObject());
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = p.anchorMin;
  rt->anchorMax = p.anchorMax;
  rt->pivot = p.pivot;
  rt->sizeDelta = p.sizeDelta;
  rt->SetAnchoredPosition(p.position);
  return rt;
}

// An element that takes touches (a plain graphic).
inline RectTransform* MakeTarget(const std::string& name, Component* parent, const Place& p) {
  RectTransform* rt = MakeElement(name, parent, p);
  rt->gameObject()->AddComponent<Graphic>();
  return rt;
}

inline UiRect CanvasRectOf(const RectTransform* rt) { return rt->localToCanvas().Bounds(rt->rect()); }

// Window pixels with y from the top, as the event pump queues them, from a point with y from the bottom.
inline Vector2 WindowPoint(const Vector2& fromBottom) { return {fromBottom.x, static_cast<float>(Screen::height()) - fromBottom.y}; }

inline void Touch(Engine& engine, TouchPhase phase, const Vector2& screenFromBottom) {
  engine.GetModule<Input>()->QueuePointer(phase, WindowPoint(screenFromBottom));
  engine.Frame(1.0f / 60.0f);
}

}  // namespace ui_test
