#pragma once
// A trigger: once set off, by a bullet or by something bumping into it, it sets off every
// object linked to it (bombs explode, movers start, belts run, toys play). It fires once
// per level.
#include <vector>

#include "engine/core/object.h"
#include "level/level_item_info.h"
#include "objects/obj_root.h"

namespace ricochet {

class TriggerRoot : public ObjRoot {
 public:
  // Resting contact does not fire a trigger; almost any bump does.
  static constexpr float kFireSpeedSqr = 0.05f;

  bool isTriggerEnabled = false;  // already fired
  std::vector<engine::Ref<ObjRoot>> linkItemList;

  void Init() override;
  void Reset(const LevelItemInfo& info, const std::vector<ObjRoot*>& target);
  void EnableTrigger() override;
  virtual void ResetTrigger();

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace ricochet
