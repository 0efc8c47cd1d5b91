#pragma once
// The push-button trigger: shows its raised model while armed and its pressed one once
// fired, with an attention effect that points new players at it.
#include "objects/trigger_root.h"

namespace ricochet {

class BtnTrigger : public TriggerRoot {
 public:
  engine::GameObject* enableObj = nullptr;   // configured: shown while armed
  engine::GameObject* disableObj = nullptr;  // configured: shown once pressed
  engine::GameObject* boomEffect = nullptr;  // configured, optional: attention effect

  // The BOOM level that teaches the button hides the effect.
  static constexpr int kNoEffectBoomLevel = 15;

  void Fields(engine::FieldVisitor& v) override;
  void ResetTrigger() override;
  void EnableTrigger() override;
};

}  // namespace ricochet
