#pragma once
// A sphere of `radius` around `center`; scaled by the largest axis of the object's scale.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);

  void Fields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
