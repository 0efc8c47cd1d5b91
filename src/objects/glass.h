#pragma once
// A pane with hit points: bullets bounce off it while it holds; it shatters when its
// hit points run out, when it is struck hard or when a blast reaches it.
#include <vector>

#include "objects/crash_item.h"

namespace ricochet {

class Glass : public CrashItem {
 public:
  int hp = 0;                                   // hit points left, from the record
  std::vector<engine::Ref<engine::Collider>> sourceCollider;  // colliders of the whole pane (configured)

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  using CrashItem::Reset;
  void Reset(const LevelItemGlassInfo& info);
  void DisableRigidbody() override;
  void EnableBlowUpCrash(const engine::Vector3& pos) override;
  using CrashItem::EnableCrash;
  // One hit (or, with isForce, a break whatever the hit points); true when it broke.
  bool EnableCrash(const engine::Vector3& hitPos, float strength, bool isForce);
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void FilePieceBodies(bool filed);
};

}  // namespace ricochet
