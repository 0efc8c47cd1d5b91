#pragma once
// A box of `size` around `center` (both in the object's own space).
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);

  void Fields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
};

}  // namespace engine
