/*
 * Turns a center and size into a Bullet box. Setters only mark the shape dirty; CreateShape later
 * builds it from the current fields.
 */
#include "engine/physics/box_collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/component_registry.h"
#include "engine/physics/bullet_convert.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider);

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  MarkShapeDirty();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  MarkShapeDirty();
}

void BoxCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.Field("center", center_);
  v.Field("size", size_);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
  // A box thinner than twice the margin would be all margin; keep a sliver.
  Vector3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(0.001f));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // The margin may not exceed the thinnest half extent: size 0.05 at scale 1 has half 0.025, so
  // the margin is 0.025, not 0.04.
  box->setMargin(std::min({0.04f, half.x, half.y, half.z}));
  return box;
}

}  // namespace engine
