/*
 * Plain calculations on vectors, angles and blends that keep no state, apart from the random
 * generator behind GetRate. The reflection helpers all end in SafeNormalize, so a degenerate
 * direction comes out as zero instead of a division by zero. The eased blends are all built on the
 * one curve in SmoothLerp.
 */
#include "shooting/math_util.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace ricochet {
namespace {

constexpr float kNearZero = 1e-5f;

// Seeded once, on the first call, and shared by all later draws.
std::mt19937& Random() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

glm::vec3 MathUtil::SafeNormalize(const glm::vec3& v) {
  float length = glm::length(v);
  return length > kNearZero ? v / length : glm::vec3(0.0f);
}

glm::vec3 MathUtil::Reflect(const glm::vec3& inDir, const glm::vec3& normal) {
  return SafeNormalize(inDir - 2.0f * glm::dot(inDir, normal) * normal);
}

glm::vec3 MathUtil::XZReflect(const glm::vec3& inDir, const glm::vec3& normal) {
  glm::vec3 flatNormal = SafeNormalize({normal.x, 0.0f, normal.z});
  glm::vec3 flatDir = SafeNormalize({inDir.x, 0.0f, inDir.z});
  return Reflect(flatDir, flatNormal);
}

// 270 becomes -90. Both 180 and -180 are left as they are.
float MathUtil::WrapDegrees(float angle) {
  // An infinite or undefined angle would never come into range.
  if (!std::isfinite(angle)) return 0.0f;
  // Huge angles are brought near first so the loops below stay short.
  if (std::fabs(angle) > 720.0f) angle = std::fmod(angle, 360.0f);
  while (angle > 180.0f) angle -= 360.0f;
  while (angle < -180.0f) angle += 360.0f;
  return angle;
}

// From 170 to -170 the difference is -340, which wraps to a turn of 20.
float MathUtil::RotationDir(float a, float b) { return WrapDegrees(b - a); }

float MathUtil::Heading(const glm::vec3& dir) {
  if (dir == glm::vec3(0.0f)) return 0.0f;
  return glm::degrees(std::atan2(dir.x, dir.z));
}

float MathUtil::Pitch(const glm::vec3& dir) {
  if (dir == glm::vec3(0.0f)) return 0.0f;
  // Rounding can push the ratio a hair past 1, where asin is undefined, hence the clamp.
  return glm::degrees(std::asin(std::clamp(dir.y / glm::length(dir), -1.0f, 1.0f)));
}

glm::vec3 MathUtil::HeadingToVector3(float heading) {
  float radians = glm::radians(heading);
  return {std::sin(radians), 0.0f, std::cos(radians)};
}

float MathUtil::HorizontalAngle(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

float MathUtil::ClampScale(float f, float c1, float c2, float s1, float s2) {
  if (c1 == c2) return s2;
  f = std::clamp(f, std::min(c1, c2), std::max(c1, c2));
  // With c1 = 10, c2 = 0 and f = 4 the fraction is -6 / -10 = 0.6, so a reversed range works too.
  return s1 + (f - c1) / (c2 - c1) * (s2 - s1);
}

float MathUtil::SmoothLerp(float fo, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float eased = t <= 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
  return fo + (to - fo) * eased;
}

// Plays the first half of the curve towards a target twice as far away, so it arrives at `to`
// still at full speed. From 0 to 10 at t = 0.5 gives 2.5.
float MathUtil::SmoothLerpForm(float fo, float to, float t) { return SmoothLerp(fo, 2.0f * to - fo, t / 2.0f); }

// The ease-in run backwards and mirrored: from 0 to 10 at t = 0.5 gives 10 - 2.5 = 7.5.
float MathUtil::SmoothLerpTo(float fo, float to, float t) { return fo + to - SmoothLerp(fo, 2.0f * to - fo, (1.0f - t) / 2.0f); }

glm::vec3 MathUtil::SmoothStep(const glm::vec3& current, const glm::vec3& dest, float time) {
  float t = std::clamp(time, 0.0f, 1.0f);
  float u = 3.0f * t * t - 2.0f * t * t * t;
  return current + (dest - current) * u;
}

int MathUtil::GetVector2Cross(int x1, int y1, int x2, int y2) { return x1 * y2 - y1 * x2; }

float MathUtil::GetVector2Cross(float x1, float y1, float x2, float y2) { return x1 * y2 - y1 * x2; }

float MathUtil::GetVector2Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

int MathUtil::GetVector2Dot(int v1x, int v1y, int v2x, int v2y) { return v1x * v2x + v1y * v2y; }

int MathUtil::GetCross(int p1x, int p1y, int p2x, int p2y, int px, int py) {
  return (py - p1y) * (p2x - p1x) - (px - p1x) * (p2y - p1y);
}

// The draw is 0 to 99, so a rate of 0 never passes and 100 always does.
bool MathUtil::GetRate(int rate) { return std::uniform_int_distribution<int>(0, 99)(Random()) < rate; }

}  // namespace ricochet
