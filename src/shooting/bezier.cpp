#include "shooting/bezier.h"

namespace ricochet {

glm::vec3 Bezier::CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
  float u = 1.0f - t;
  return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

glm::vec3 Bezier::CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3) {
  float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 Bezier::CalculateCubicBezierDir(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
  return 2.0f * (t - 1.0f) * p0 + (2.0f - 4.0f * t) * p1 + 2.0f * t * p2;
}

std::vector<glm::vec3> Bezier::GetBezierPointList(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, int num) {
  // Dividing by a zero count would give undefined points; a single point is the curve's start.
  if (num <= 0) return {p0};
  std::vector<glm::vec3> points;
  points.reserve(static_cast<size_t>(num) + 1);
  for (int i = 0; i <= num; ++i) points.push_back(CalculateCubicBezierPoint(static_cast<float>(i) / static_cast<float>(num), p0, p1, p2));
  return points;
}

}  // namespace ricochet
