#pragma once
// A capsule of total `height` (caps included) and `radius`, along the local axis
// `direction` (0 = X, 1 = Y, 2 = Z), around `center`.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int axis);

  void Fields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
