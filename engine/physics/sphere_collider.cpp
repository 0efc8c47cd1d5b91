/*
 * Turns a stored radius and the object's scale into a Bullet sphere; the setters only mark the
 * shape dirty, and the centre stays out of the shape built here.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/component_registry.h"

namespace engine {

REGISTER_COMPONENT(SphereCollider);

void SphereCollider::SetCenter(const Vector3& center) {
  center_ = center;
  MarkShapeDirty();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeDirty();
}

void SphereCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.Field("center", center_);
  v.Field("radius", radius_);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
  Vector3 s = glm::abs(scale);
  float largest = std::max({s.x, s.y, s.z});
  // Signs drop out: radius -0.5 at scale (1, -3, 2) gives 1.5. A zero radius or scale still gets a
  // radius of 0.001.
  return std::make_unique<btSphereShape>(std::max(0.001f, std::abs(radius_) * largest));
}

}  // namespace engine
