#pragma once
// A body hanging on a hinge (a swinging plank, a sign): bullets push it at the point
// they hit.
#include "engine/core/math.h"
#include "level/level_item_info.h"
#include "objects/obj_root.h"

namespace engine {
class HingeJoint;
}

namespace ricochet {

class JointRoot : public ObjRoot, public RigidBodyInterface {
 public:
  engine::Ref<engine::HingeJoint> joint;        // configured
  engine::Ref<engine::Transform> linkMeshRoot;  // configured: takes the record's scale; the object itself when absent
  engine::Ref<engine::GameObject> childObj;     // configured: the hanging child

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  void Reset(const LevelJointItemInfo& info);

  void HitBox(const engine::Vector3& hitPos, const engine::Vector3& hitNormal, float force) override;
  void InitRigidbody() override {}
  void EnableRigidbody() override {}
  void DisableRigidbody() override {}
};

}  // namespace ricochet
