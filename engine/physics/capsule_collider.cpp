/*
 * Builds a Bullet capsule along one local axis from a radius and a total height. The setters store
 * values unchecked and mark the shape dirty; CreateShape does the clamping.
 */
#include "engine/physics/capsule_collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/component_registry.h"

namespace engine {

REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::SetCenter(const Vector3& center) {
  center_ = center;
  MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = axis;
  MarkShapeDirty();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.Field("center", center_);
  v.Field("radius", radius_);
  v.Field("height", height_);
  v.Field("direction", direction_);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
  // An axis outside 0 to 2 falls back to Y, which also keeps the index into s in range.
  int axis = (direction_ >= 0 && direction_ <= 2) ? direction_ : 1;
  Vector3 s = glm::abs(scale);
  float along = s[axis];
  // The larger cross scale wins, since a capsule's section stays round. With radius 0.5, height 2,
  // axis Y and scale (2, 1, 1), radius becomes 1 and cylinder 0: a sphere.
  float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  float radius = std::max(0.001f, std::abs(radius_) * across);
  // The height includes both caps; a capsule never gets shorter than its sphere.
  float cylinder = std::max(0.0f, std::abs(height_) * along - 2.0f * radius);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

}  // namespace engine
