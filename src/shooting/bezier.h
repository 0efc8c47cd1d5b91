#pragma once
// Points on quadratic and cubic Bezier curves (the throw arc and drawn curves).
#include <glm/vec3.hpp>

#include <vector>

namespace ricochet {

class Bezier {
 public:
  // Quadratic: three points.
  static glm::vec3 CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2);
  // Cubic: four points.
  static glm::vec3 CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3);
  // The quadratic curve's derivative at t.
  static glm::vec3 CalculateCubicBezierDir(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2);
  // num + 1 quadratic points from t = 0 to t = 1; just p0 for num <= 0.
  static std::vector<glm::vec3> GetBezierPointList(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, int num);
};

}  // namespace ricochet
