#pragma once
// A chain of small physics segments joined end to end that hangs one level object from
// another (or from a fixed point, the rope's own body). When a linked object dies the
// rope lets go of that end; the next level's reset ties it again.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "level/level_item_info.h"
#include "objects/obj_root.h"

namespace engine {
class ConfigurableJoint;
class Joint;
class Rigidbody;
}  // namespace engine

namespace ricochet {

class Rope : public ObjRoot {
 public:
  static constexpr float kSegmentSpacing = 0.4f;

  std::vector<engine::Ref<engine::Joint>> jointList;  // configured; [0] ties the first end, the last the second; null once dropped
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodyList;  // configured: segments, first end first
  engine::Ref<engine::GameObject> lastObj;            // configured: the last segment, with two joints
  engine::Ref<ObjRoot> linkItem1;
  engine::Ref<ObjRoot> linkItem2;
  bool isCurve = false;  // configured: keep the configured curved layout
  std::vector<engine::Vector3> posList;
  std::vector<engine::Quaternion> rotList;
  bool isInitJoint = false;
  size_t configuredJointCount = 0;  // jointList's length before initialisation appended to it

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  // `info` may be null (a rope set up by hand); `item1` may be null (the rope holds that end).
  void Reset(const LevelRopeItemInfo* info, ObjRoot* item1, ObjRoot* item2);
  engine::ConfigurableJoint* CreateJoint(engine::GameObject* obj);
  // A pooled copy takes the configured joints and sets itself up afresh: a copied
  // reference names only the first joint of its object, so the last segment's two joints
  // are looked up again.
  void CopyStateFrom(const engine::Component& original) override;
  void OnItem1Die();
  void OnItem2Die();

 private:
  void JointInit();
};

}  // namespace ricochet
