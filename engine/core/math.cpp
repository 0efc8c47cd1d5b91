/*
 * Builds, measures and blends rotations and vectors on top of glm, with angles in degrees at the
 * interface. Directions go through Normalized, which turns a very short vector into exact zero;
 * the rotation builders test for that zero and answer with the identity. Blends clamp their
 * fraction to 0..1.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"

namespace engine {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Normalized(axis);
  if (n == vec3::zero) return IdentityRotation();
  return glm::angleAxis(glm::radians(degrees), n);
}

Quaternion EulerToRotation(const Vector3& e) {
  Quaternion qx = glm::angleAxis(glm::radians(e.x), vec3::right);
  Quaternion qy = glm::angleAxis(glm::radians(e.y), vec3::up);
  Quaternion qz = glm::angleAxis(glm::radians(e.z), vec3::forward);
  // The rightmost factor acts first: z, then x, then y. RotationToEuler takes the matrix apart in
  // this same order, so the two must change together.
  return glm::normalize(qy * qx * qz);
}

Vector3 RotationToEuler(const Quaternion& rotation) {
  // With R = Ry Rx Rz: m12 = -sin x, m10/m11 give z, m02/m22 give y (row, column).
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  // Rounding can push the element just past 1, where asin gives NaN.
  float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: z and y turn about the same axis; put it all in y.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  // Angles are wrapped into 0..360, so an x of -10 comes back as 350.
  return {Mathf::Repeat(glm::degrees(x), 360.0f), Mathf::Repeat(glm::degrees(y), 360.0f), Mathf::Repeat(glm::degrees(z), 360.0f)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (f == vec3::zero) return IdentityRotation();
  Vector3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) {
    // Forward parallel to up: any right-hand axis will do; keep it stable.
    r = glm::cross(std::abs(f.y) < 0.99f ? vec3::up : vec3::forward, f);
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);  // columns: x, y, z axes
  return glm::normalize(glm::quat_cast(basis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Normalized(from);
  Vector3 b = Normalized(to);
  if (a == vec3::zero || b == vec3::zero) return IdentityRotation();
  float d = glm::dot(a, b);
  if (d > 0.999999f) return IdentityRotation();
  if (d < -0.999999f) {
    // For opposite vectors any perpendicular axis gives a valid half turn. The cross product with
    // right vanishes when `a` lies along it, hence the second try with up.
    Vector3 axis = glm::cross(vec3::right, a);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(vec3::up, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  return glm::normalize(glm::rotation(a, b));
}

float RotationAngle(const Quaternion& a, const Quaternion& b) {
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. Angles below about 0.16 degrees count as 0.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 0.999999f ? 0.0f : glm::degrees(std::acos(d) * 2.0f);
}

float VectorAngle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)));
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float angle = VectorAngle(from, to);
  // Turning from (0,0,1) to (1,0,0) about (0,1,0) gives +90, and the reverse gives -90.
  float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
  return angle * sign;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = RotationAngle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. A limit beyond the angle stops at `to`.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Normalized(const Vector3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : vec3::zero;
}

Vector2 Normalized(const Vector2& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector2(0.0f);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  float sq = glm::dot(planeNormal, planeNormal);
  if (sq < 1e-12f) return v;
  // Dividing by the squared length lets the normal have any length: (1,2,3) on the plane of
  // (0,2,0) gives (1,0,3).
  return v - planeNormal * (glm::dot(v, planeNormal) / sq);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 delta = target - current;
  float dist = glm::length(delta);
  // Returns the target itself when it is within reach, so repeated steps end exactly there and
  // never overshoot.
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + delta / dist * maxDistance;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

Color LerpColor(const Color& a, const Color& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace engine
