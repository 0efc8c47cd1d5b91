#pragma once
// Is a point inside a circle, rectangle or sector: the tests aiming uses to pick targets.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace ricochet {

class AreaCheckTool {
 public:
  // Distance in the horizontal plane (x and z) at most `range`.
  static bool CheckInCircle(const glm::vec3& targetPos, const glm::vec3& centralPos, float range);
  static bool CheckInCircle(const glm::vec2& targetPos, const glm::vec2& sourcePos, float range);
  // A rectangle centred on the source, in its own frame: |z| < forward / 2, |x| <= side / 2.
  static bool CheckInCenterRectangle(const glm::vec3& targetPos, const engine::Transform& sourceTransform, float forwardDistance,
                                     float sidewardDistance);
  // A rectangle ahead of the source: 0 < z < forward, |x| <= side / 2.
  static bool CheckInForwardRectangle(const glm::vec3& targetPos, const engine::Transform& sourceTransform, float forwardDistance,
                                      float sidewardDistance);
  // Closer than forwardDistance and within angle / 2 (plus one degree of slack) of the
  // source's forward axis.
  static bool CheckInSector(const glm::vec3& targetPos, const engine::Transform& sourceTransform, float forwardDistance, float angle);
  // Strictly inside the quadrilateral given corner by corner (points on an edge are out).
  static bool CheckInRectangle(const glm::vec2& targetPos, const glm::vec2& leftUpPos, const glm::vec2& leftDownPos,
                               const glm::vec2& rightDownPos, const glm::vec2& rightUpPos);
};

}  // namespace ricochet
