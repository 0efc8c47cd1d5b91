#pragma once
// A cart on rails: it rolls only along its own forward axis. Bullets push it by the part
// of their push along the rails; a blast drives it away from the blast along them.
#include "engine/core/math.h"
#include "level/level_item_info.h"
#include "objects/obj_root.h"

namespace engine {
class Collider;
}

namespace ricochet {

class Trolley : public ObjRoot, public RigidBodyInterface {
 public:
  static constexpr float kMovingSpeedSqr = 0.001f;
  static constexpr float kSideSlip = 0.001f;

  engine::Ref<engine::Collider> pMat;  // configured: the collider whose material rolls on the floor
  float dynamicFriction = 0.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  using ObjRoot::Reset;  // the plain placement stays callable beside the trolley's own
  void Reset(const LevelTrolleyItemInfo& info);
  void BlowedUp(float force, const engine::Vector3& pos);

  void HitBox(const engine::Vector3& hitPos, const engine::Vector3& hitNormal, float force) override;
  void InitRigidbody() override;
  void EnableRigidbody() override {}
  void DisableRigidbody() override {}

  void FixedUpdate() override;
};

}  // namespace ricochet
