/*
 * Works out where flat elements lie, from anchors, pivot, sizeDelta and the transform's position,
 * turn and scale. LayoutIn does the arithmetic for one child in one parent. rect() and
 * localToCanvas() climb the parents with it up to a root canvas or an element without a parent
 * rectangle, while PlaceUnder takes the parent's results from its caller and so avoids the climb.
 * No result is kept here, so a changed field shows in the next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform* RectTransform::Create(const char* name, GameObject* parent, const Vector2& anchorMin,
                                     const Vector2& anchorMax, const Vector2& pivot, const Vector2& position,
                                     const Vector2& size) {
  auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->pivot = pivot;
  // Stored as it is, so between spread anchors it adds to the anchored box and is not the full
  // size.
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(position);
  return rect;
}

Vector2 RectTransform::anchoredPosition() const { return Vector2(transform()->localPosition()); }

void RectTransform::SetAnchoredPosition(const Vector2& p) {
  const Vector3& old = transform()->localPosition();
  // An unchanged position leaves the transform untouched.
  if (old.x == p.x && old.y == p.y) return;
  transform()->SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::SetSize(const Vector2& size) {
  const RectTransform* parent = parentRect();
  const Vector2 parentSize = parent != nullptr ? parent->rect().size() : Vector2(0.0f);
  // The reverse of the size in LayoutIn: in a parent 400 wide with anchors 0 and 1, a wanted width
  // of 300 gives -100. With spread anchors this holds only for the parent's present size.
  sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

void RectTransform::Stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  sizeDelta = {0.0f, 0.0f};
  SetAnchoredPosition({0.0f, 0.0f});
}

// Looks at the direct parent only; a plain object in between ends the chain.
RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform()->parent();
  return parent != nullptr ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void RectTransform::LayoutIn(const UiRect& parent, const RectTransform& child, UiRect& rect, UiAffine& toParent) {
  const Vector2 parentSize = parent.size();
  const Vector2 boxMin = parent.min + child.anchorMin * parentSize;
  const Vector2 boxMax = parent.min + child.anchorMax * parentSize;
  const Vector2 size = (boxMax - boxMin) + child.sizeDelta;
  // The pivot is the local origin: a width of 100 with pivot 0.25 runs from -25 to 75.
  rect = {-child.pivot * size, (Vector2(1.0f) - child.pivot) * size};
  const Transform* t = child.transform();
  // The position counts from the pivot's point in the anchored box: a box from 0 to 400, pivot 0.5
  // and position 10 give 210.
  const Vector2 pivotAt = boxMin + (boxMax - boxMin) * child.pivot + Vector2(t->localPosition());
  const Quaternion& q = t->localRotation();
  // Only the turn about z shows on a flat element; read it without going through Euler angles.
  const float degrees = (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f)
                            ? 0.0f
                            : glm::degrees(2.0f * std::atan2(q.z, q.w));
  toParent = UiAffine::Compose(pivotAt, degrees, Vector2(t->localScale()));
}

void RectTransform::PlaceUnder(const UiRect& parentRect, const UiAffine& parentToCanvas, UiRect& r, UiAffine& toCanvas) const {
  // A root canvas takes its size from the Canvas, so the parent values passed in are not used.
  if (const Canvas* own = gameObject()->GetComponent<Canvas>(); own != nullptr && own->isRootCanvas()) {
    r = rect();
    toCanvas = localToCanvas();
    return;
  }
  UiAffine toParent;
  LayoutIn(parentRect, *this, r, toParent);
  toCanvas = parentToCanvas * toParent;
}

UiRect RectTransform::rect() const {
  if (const Canvas* own = gameObject()->GetComponent<Canvas>(); own != nullptr && own->isRootCanvas()) {
    const Vector2 size = own->size();
    return {-pivot * size, (Vector2(1.0f) - pivot) * size};
  }
  const RectTransform* parent = parentRect();
  UiRect r;
  UiAffine unused;
  LayoutIn(parent != nullptr ? parent->rect() : UiRect{}, *this, r, unused);
  return r;
}

UiAffine RectTransform::localToCanvas() const {
  if (const Canvas* own = gameObject()->GetComponent<Canvas>(); own != nullptr && own->isRootCanvas()) {
    // Moves the rectangle's lower corner, at -pivot * size, onto the canvas origin.
    return UiAffine::Translation(pivot * own->size());
  }
  const RectTransform* parent = parentRect();
  if (parent == nullptr) {
    UiRect r;
    UiAffine toParent;
    LayoutIn(UiRect{}, *this, r, toParent);
    return toParent;
  }
  UiRect r;
  UiAffine toParent;
  LayoutIn(parent->rect(), *this, r, toParent);
  // The right-hand transform applies first: from this element to its parent, then on to the
  // canvas.
  return parent->localToCanvas() * toParent;
}

std::optional<Vector2> RectTransform::ScreenToLocal(const Vector2& screen) const {
  const Canvas* c = canvas();
  // Without a canvas above there is no mapping from the screen, so there is no value, and
  // ContainsScreenPoint answers false.
  if (c == nullptr) return std::nullopt;
  return localToCanvas().Inverse().Apply(c->ScreenToCanvas(screen));
}

std::optional<Vector2> RectTransform::LocalToScreen(const Vector2& local) const {
  const Canvas* c = canvas();
  if (c == nullptr) return std::nullopt;
  return c->CanvasToScreen(localToCanvas().Apply(local));
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
  std::optional<Vector2> local = ScreenToLocal(screen);
  // Tested in the element's own space, so a turned element is hit by its turned shape and not by
  // its bounds.
  return local && rect().Contains(*local);
}

void RectTransform::Fields(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin);
  v.Field("anchorMax", anchorMax);
  v.Field("pivot", pivot);
  v.Field("sizeDelta", sizeDelta);
  v.Field("touchable", touchable);
}

REGISTER_COMPONENT(RectTransform);

}  // namespace engine
