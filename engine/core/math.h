#pragma once
// Vector and rotation math on glm, in the game's one convention:
// +Y up, +Z forward, +X right, left-handed; Euler angles in degrees, applied z, then x,
// then y (rotation = Ry * Rx * Rz). Level files are authored in this convention.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

namespace vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
}  // namespace vec3

inline Quaternion IdentityRotation() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation of `degrees` about `axis` (axis need not be normalised).
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Euler angles in degrees, z then x then y.
Quaternion EulerToRotation(const Vector3& eulerDegrees);
// Back to Euler angles, each in 0..360 (the form the engine reports).
Vector3 RotationToEuler(const Quaternion& rotation);
// The rotation whose +Z is `forward` and whose +Y is as close to `up` as possible.
// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
// The rotation that turns direction `from` onto `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Angle in degrees between two rotations.
float RotationAngle(const Quaternion& a, const Quaternion& b);
// Angle in degrees between two directions (0 when either is zero).
float VectorAngle(const Vector3& from, const Vector3& to);
// Signed angle about `axis`, positive clockwise when looking along the axis.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to 0..1
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Normalised copy; the zero vector stays zero.
Vector3 Normalized(const Vector3& v);
Vector2 Normalized(const Vector2& v);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped
Color LerpColor(const Color& a, const Color& b, float t);    // t clamped

}  // namespace engine
