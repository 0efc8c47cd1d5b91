/*
 * Builds, inverts and applies the affine maps that place UI elements in their canvas.
 */
#include "engine/ui/ui_geometry.h"

#include <cmath>

#include "engine/core/mathf.h"

namespace engine {

UiAffine UiAffine::Compose(const Vector2& translation, float degrees, const Vector2& scale) {
  // The unrotated case skips the trigonometry and leaves the off-diagonal terms exactly zero.
  if (degrees == 0.0f) return {{scale.x, 0.0f}, {0.0f, scale.y}, translation};
  const float c = std::cos(degrees * Mathf::Deg2Rad);
  const float s = std::sin(degrees * Mathf::Deg2Rad);
  return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, translation};
}

UiAffine UiAffine::Inverse() const {
  const float det = Determinant();
  if (std::abs(det) < 1e-12f) return {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
  const float inv = 1.0f / det;
  UiAffine r{{y.y * inv, -x.y * inv}, {-y.x * inv, x.x * inv}, {0.0f, 0.0f}};
  // Undoing p' = M * p + origin gives p = M⁻¹ * p' - M⁻¹ * origin, so the inverted axes must be
  // set first.
  r.origin = -r.ApplyVector(origin);
  return r;
}

UiRect UiAffine::Bounds(const UiRect& rect) const {
  // All four corners count, since a rotation or negative scale can make any of them the extreme
  // one.
  const Vector2 a = Apply(rect.min), b = Apply({rect.max.x, rect.min.y});
  const Vector2 c = Apply(rect.max), d = Apply({rect.min.x, rect.max.y});
  return {glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d))};
}

}  // namespace engine
