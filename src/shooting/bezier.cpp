/*
 * Evaluates Bezier curves and redraws a chain of quadratic ones every frame. Start settles the
 * line renderer and the number of curves, and DrawCurve then reads the control points' current
 * positions, so moving a point reshapes the line on the next update. The static functions keep no
 * state and can be used without a component.
 */
#include "shooting/bezier.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"

namespace ricochet {

void Bezier::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("controlPoints", controlPoints);
  visitor.Field("lineRenderer", lineRenderer);
  visitor.Field("layerOrder", layerOrder);
}

void Bezier::Start() {
  if (lineRenderer == nullptr) lineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
  // Integer division drops an incomplete last group: 7 control points make 2 curves. The count is
  // taken once here, so points added later are not drawn until it is set again.
  curveCount = static_cast<int>(controlPoints.size()) / 3;
  if (lineRenderer == nullptr) {
    engine::Log::Error("Bezier on \"{}\": no line renderer to draw with", gameObject()->name());
    return;
  }
  lineRenderer->sortingLayerID = layerOrder;
  // Room for every vertex, so drawing each frame allocates nothing.
  lineRenderer->positions.reserve(static_cast<size_t>(curveCount * SEGMENT_COUNT));
}

void Bezier::DrawCurve() {
  engine::LineRenderer* line = lineRenderer.Get();
  if (line == nullptr) return;
  for (int i = 0; i < curveCount; ++i) {
    const engine::Transform* p0 = controlPoints[static_cast<size_t>(3 * i)].Get();
    const engine::Transform* p1 = controlPoints[static_cast<size_t>(3 * i + 1)].Get();
    const engine::Transform* p2 = controlPoints[static_cast<size_t>(3 * i + 2)].Get();
    // Skips just this curve; the ones after it keep their own vertex range because the index comes
    // from i.
    if (p0 == nullptr || p1 == nullptr || p2 == nullptr) continue;
    const glm::vec3 a = p0->position(), b = p1->position(), c = p2->position();
    for (int j = 1; j <= SEGMENT_COUNT; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(SEGMENT_COUNT);
      // The curve's start is not sampled: j = 1 gives t = 0.02 and j = 50 gives t = 1. For the
      // second curve, j = 1 makes index 51, which is slot 50, right after the first curve's last
      // vertex.
      const int index = j + i * SEGMENT_COUNT;
      // The count has to cover the slot before it is written. It starts again from 1 each frame
      // and grows with the vertices.
      line->SetPositionCount(index);
      line->SetPosition(index - 1, CalculateCubicBezierPoint(t, a, b, c));
    }
  }
}

glm::vec3 Bezier::CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
  float u = 1.0f - t;
  // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
  return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

glm::vec3 Bezier::CalculateCubicBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3) {
  float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::vec3 Bezier::CalculateCubicBezierDir(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
  // Not normalised: at t = 0 it is 2 * (p1 - p0) and at t = 1 it is 2 * (p2 - p1), so the length
  // varies with the spacing of the points.
  return 2.0f * (t - 1.0f) * p0 + (2.0f - 4.0f * t) * p1 + 2.0f * t * p2;
}

std::vector<glm::vec3> Bezier::GetBezierPointList(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, int num) {
  // Dividing by a zero count would give undefined points; a single point is the curve's start.
  if (num <= 0) return {p0};
  std::vector<glm::vec3> points;
  points.reserve(static_cast<size_t>(num) + 1);
  // Both ends are included: num = 4 gives t = 0, 0.25, 0.5, 0.75 and 1, five points.
  for (int i = 0; i <= num; ++i) points.push_back(CalculateCubicBezierPoint(static_cast<float>(i) / static_cast<float>(num), p0, p1, p2));
  return points;
}

REGISTER_COMPONENT(Bezier);

}  // namespace ricochet
