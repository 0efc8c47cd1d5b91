#pragma once
// Plain 2D geometry of the UI: axis-aligned rectangles and affine maps between an
// element's own space and its canvas. Canvas space has its origin at the bottom left
// of the screen and y up, in canvas units (design pixels of the 720 x 1280 layout).
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct UiRect {
  Vector2 min{0.0f};
  Vector2 max{0.0f};

  static UiRect FromPositionSize(const Vector2& position, const Vector2& size) { return {position, position + size}; }
  Vector2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vector2 center() const { return (min + max) * 0.5f; }
  bool Contains(const Vector2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  UiRect Intersect(const UiRect& other) const {
    UiRect r{glm::max(min, other.min), glm::min(max, other.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  bool operator==(const UiRect&) const = default;
};

// p' = x * p.x + y * p.y + origin: the columns of a 2x3 matrix.
struct UiAffine {
  Vector2 x{1.0f, 0.0f};
  Vector2 y{0.0f, 1.0f};
  Vector2 origin{0.0f};

  static UiAffine Translation(const Vector2& t) { return {{1.0f, 0.0f}, {0.0f, 1.0f}, t}; }
  // Scale, then rotation by `degrees` counter-clockwise, then translation.
  static UiAffine Compose(const Vector2& translation, float degrees, const Vector2& scale);

  Vector2 Apply(const Vector2& p) const { return x * p.x + y * p.y + origin; }
  Vector2 ApplyVector(const Vector2& v) const { return x * v.x + y * v.y; }
  UiAffine operator*(const UiAffine& inner) const {
    return {ApplyVector(inner.x), ApplyVector(inner.y), Apply(inner.origin)};
  }
  float Determinant() const { return x.x * y.y - y.x * x.y; }
  // The inverse map; a collapsed map (zero scale) inverts to one that sends every
  // point to the origin, so nothing is hit through it.
  UiAffine Inverse() const;
  // True when the map keeps rectangles axis-aligned (no rotation or skew).
  bool IsAxisAligned() const { return std::abs(x.y) < 1e-6f && std::abs(y.x) < 1e-6f; }
  // The axis-aligned bounds of `rect` after the map.
  UiRect Bounds(const UiRect& rect) const;
};

}  // namespace engine
