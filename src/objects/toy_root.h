#pragma once
// A decorative prop with one play action, run when a bullet hits it, a blast reaches it
// or a trigger fires it. Playing again while played repeats the action.
#include "level/level_item_info.h"
#include "objects/obj_root.h"

namespace ricochet {

class ToyRoot : public ObjRoot {
 public:
  bool IsToyEnabled = false;  // has played

  void Init() override;
  void Reset(const LevelItemInfo& info) override;
  void EnableTrigger() override { EnableToy(); }
  virtual void EnableToy();
  virtual void ResetToy();
};

}  // namespace ricochet
