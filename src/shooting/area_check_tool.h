#pragma once
// Is a point inside a circle or a rectangle: the tests aiming uses to pick targets.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ricochet {

class AreaCheckTool {
 public:
  // Distance in the horizontal plane (x and z) at most `range`.
  static bool CheckInCircle(const glm::vec3& targetPos, const glm::vec3& centralPos, float range);
  static bool CheckInCircle(const glm::vec2& targetPos, const glm::vec2& sourcePos, float range);
  // Strictly inside the quadrilateral given corner by corner (points on an edge are out).
  static bool CheckInRectangle(const glm::vec2& targetPos, const glm::vec2& leftUpPos, const glm::vec2& leftDownPos,
                               const glm::vec2& rightDownPos, const glm::vec2& rightUpPos);
};

}  // namespace ricochet
