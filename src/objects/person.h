#pragma once
// A shattering character with a whole-body collider and rigid body: enemies, hostages
// and the shooter.
#include "objects/crash_item.h"

namespace ricochet {

class Person : public CrashItem {
 public:
  engine::Ref<engine::Collider> sourceCollider;  // the whole-body collider (configured)

  void Fields(engine::FieldVisitor& v) override;
  // Make whole, whole-body collider on, the body falls freely from rest.
  void Reset(const LevelItemInfo& info) override;
  // The whole body stays where it is, invisible, while the pieces fly.
  bool EnableCrash(const engine::Vector3& hitPos, float strength) override;
};

}  // namespace ricochet
