#pragma once
// Points on quadratic and cubic Bezier curves (the throw arc and drawn curves), and a
// component that draws a chain of quadratic curves through a line renderer: control
// points 3i, 3i + 1 and 3i + 2 make curve i, sampled at 50 points after its start.
#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/component.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace ricochet {

class Bezier : public engine::Component {
 public:
  static constexpr int SEGMENT_COUNT = 50;

  std::vector<engine::Ref<engine::Transform>> controlPoints;  // configured
  engine::Ref<engine::LineRenderer> lineRenderer;  // configured, else the one on this object
  int curveCount = 0;
  int layerOrder = 0;  // sorting layer of the line

  void Fields(engine::FieldVisitor& visitor) override;
  void Start() override;
  void Update() override { DrawCurve(); }
  void DrawCurve();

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
