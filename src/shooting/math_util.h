#pragma once
// Angle, reflection and interpolation helpers for aiming and bullets. Angles are in
// degrees. XZReflect is what makes shots bounce: it keeps every bounce level.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ricochet {

class MathUtil {
 public:
  // inDir mirrored on the plane of `normal` (not normalised first), then normalised.
  static glm::vec3 Reflect(const glm::vec3& inDir, const glm::vec3& normal);
  // Reflection in the horizontal plane: both vectors lose their y first. A vertical
  // normal reflects nothing; the result never points up or down.
  static glm::vec3 XZReflect(const glm::vec3& inDir, const glm::vec3& normal);
  // `v` with length 1, or the zero vector when it is (nearly) zero.
  static glm::vec3 SafeNormalize(const glm::vec3& v);

  // Into -180..180.
  static float WrapDegrees(float angle);
  // The signed shortest turn from a to b.
  static float RotationDir(float a, float b);
  static float Heading(const glm::vec3& dir);
  static float Pitch(const glm::vec3& dir);
  static glm::vec3 HeadingToVector3(float heading);
  static float HorizontalAngle(const glm::vec3& direction);

  // f clamped between c1 and c2 (either order) and mapped so that c1 -> s1, c2 -> s2.
  static float ClampScale(float f, float c1, float c2, float s1, float s2);
  // Ease-in-out from fo to to.
  static float SmoothLerp(float fo, float to, float t);
  // Ease-in from fo to to.
  static float SmoothLerpForm(float fo, float to, float t);
  // Ease-out from fo to to.
  static float SmoothLerpTo(float fo, float to, float t);
  static glm::vec3 SmoothStep(const glm::vec3& current, const glm::vec3& dest, float time);

  static int GetVector2Cross(int x1, int y1, int x2, int y2);
  static float GetVector2Cross(float x1, float y1, float x2, float y2);
  static float GetVector2Cross(const glm::vec2& a, const glm::vec2& b);
  static int GetVector2Dot(int v1x, int v1y, int v2x, int v2y);
  // Which side of the line p1 -> p2 the point p lies on (sign), twice the triangle area.
  static int GetCross(int p1x, int p1y, int p2x, int p2y, int px, int py);

  // True with a chance of `rate` percent.
  static bool GetRate(int rate);
};

}  // namespace ricochet
