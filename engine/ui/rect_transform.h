#pragma once
// The layout rectangle of a UI element. A UI element is an ordinary scene object with
// this component, so prefabs, paths, Instantiate, pools, routines and tweens work on
// it as on any object.
//
// Within its parent's rectangle the element's anchors (0..1 of the parent's size)
// give a reference box; the element's size is that box plus `sizeDelta`; its pivot
// (0..1 of its own size) sits at the box's pivot point plus the anchored position.
// The anchored position is the transform's local position (x, y), so a local-move
// tween moves an element relative to its anchors. Local rotation about z and local
// scale turn and scale the element about its pivot. Units are canvas units, y up.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};
  // False: this element and everything under it ignore touches.
  bool touchable = true;

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& p);
  // Sets sizeDelta so that the rectangle has this size in the parent as it is now.
  void SetSize(const Vector2& size);
  void SetWidth(float width) { SetSize({width, rect().height()}); }
  void SetHeight(float height) { SetSize({rect().width(), height}); }
  // Anchors over the whole parent, no offset: the element covers its parent.
  void Stretch();
  void SetAnchors(const Vector2& min, const Vector2& max) { anchorMin = min, anchorMax = max; }
  // A new element `name` under `parent`, placed by its anchors, pivot, anchored position
  // and sizeDelta: for pages built in code rather than from a UI package.
  static RectTransform* Create(const char* name, GameObject* parent, const Vector2& anchorMin, const Vector2& anchorMax,
                               const Vector2& pivot, const Vector2& position, const Vector2& size);

  // The rectangle in the element's own space (the pivot at 0, 0).
  UiRect rect() const;
  // Own space to canvas space.
  UiAffine localToCanvas() const;
  // The parent element's layout rectangle; null at the top of a UI tree.
  RectTransform* parentRect() const;
  // The canvas this element is drawn on; null when it is under none.
  Canvas* canvas() const;

  // Screen pixels (y from the bottom, as cameras report them) to the element's own
  // space, through its canvas; nothing when it is under no canvas.
  std::optional<Vector2> ScreenToLocal(const Vector2& screen) const;
  std::optional<Vector2> LocalToScreen(const Vector2& local) const;
  bool ContainsScreenPoint(const Vector2& screen) const;

  // The child's rectangle and its map into the parent's space, given the parent's rectangle.
  static void LayoutIn(const UiRect& parent, const RectTransform& child, UiRect& rect, UiAffine& toParent);
  // This element's rectangle and map to the canvas, given its parent's (for walks down a
  // tree); a root canvas covers the screen whatever it is given.
  void PlaceUnder(const UiRect& parentRect, const UiAffine& parentToCanvas, UiRect& rect, UiAffine& toCanvas) const;

  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
