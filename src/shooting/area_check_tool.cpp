/*
 * Stateless point tests for circles, rectangles and sectors. The circle tests and the
 * corner-by-corner rectangle work on flat coordinates, the centred and forward rectangles move the
 * target into the source's own frame first, and the sector compares distance and angle in world
 * space.
 */
#include "shooting/area_check_tool.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/core/transform.h"

#include "shooting/math_util.h"

namespace ricochet {

bool AreaCheckTool::CheckInCircle(const glm::vec3& targetPos, const glm::vec3& centralPos, float range) {
  return glm::length(glm::vec2(targetPos.x - centralPos.x, targetPos.z - centralPos.z)) <= range;
}

bool AreaCheckTool::CheckInCircle(const glm::vec2& targetPos, const glm::vec2& sourcePos, float range) {
  glm::vec2 d = targetPos - sourcePos;
  // Compares squares to spare the square root; a point exactly at the range counts as inside.
  return glm::dot(d, d) <= range * range;
}

bool AreaCheckTool::CheckInCenterRectangle(const glm::vec3& targetPos, const engine::Transform& sourceTransform, float forwardDistance,
                                           float sidewardDistance) {
  const glm::vec3 local = sourceTransform.InverseTransformPoint(targetPos);
  // Height is ignored. With forward 4 and side 2, a local z of 1.9 passes and 2 fails, while a
  // local x of exactly 1 still passes.
  return std::fabs(local.z) < forwardDistance / 2.0f && std::fabs(local.x) <= sidewardDistance / 2.0f;
}

bool AreaCheckTool::CheckInForwardRectangle(const glm::vec3& targetPos, const engine::Transform& sourceTransform, float forwardDistance,
                                            float sidewardDistance) {
  const glm::vec3 local = sourceTransform.InverseTransformPoint(targetPos);
  return local.z > 0.0f && local.z < forwardDistance && std::fabs(local.x) <= sidewardDistance / 2.0f;
}

bool AreaCheckTool::CheckInSector(const glm::vec3& targetPos, const engine::Transform& sourceTransform, float forwardDistance, float angle) {
  const glm::vec3 toTarget = targetPos - sourceTransform.position();
  // This is the full 3D distance, so a height difference counts here, unlike in the rectangle
  // tests.
  if (glm::length(toTarget) >= forwardDistance) return false;
  return engine::VectorAngle(toTarget, sourceTransform.forward()) <= angle / 2.0f + 1.0f;
}

bool AreaCheckTool::CheckInRectangle(const glm::vec2& targetPos, const glm::vec2& leftUpPos, const glm::vec2& leftDownPos,
                                     const glm::vec2& rightDownPos, const glm::vec2& rightUpPos) {
  const glm::vec2 a = leftDownPos - leftUpPos;
  const glm::vec2 b = rightDownPos - leftDownPos;
  const glm::vec2 c = rightUpPos - rightDownPos;
  const glm::vec2 d = leftUpPos - rightUpPos;
  // Each product pairs two opposite edges and is positive when the point lies between them,
  // whichever way round the corners run. For a unit square with its left-down corner at the
  // origin, (0.5, 0.5) gives 0.5 * 0.5 = 0.25 for the left and right edges, while (2, 0.5) gives 2
  // * -1 = -2 and is out.
  return MathUtil::GetVector2Cross(a, targetPos - leftUpPos) * MathUtil::GetVector2Cross(c, targetPos - rightDownPos) > 0.0f &&
         MathUtil::GetVector2Cross(b, targetPos - leftDownPos) * MathUtil::GetVector2Cross(d, targetPos - rightUpPos) > 0.0f;
}

}  // namespace ricochet
