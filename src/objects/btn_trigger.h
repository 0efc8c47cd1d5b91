#pragma once
// The push-button trigger: shows its raised model while armed and its pressed one once
// fired, with an attention effect that points new players at it.
#include "objects/trigger_root.h"

namespace ricochet {

class BtnTrigger : public TriggerRoot {
 public:
  engine::Ref<engine::GameObject> enableObj;  // configured: shown while armed
  engine::Ref<engine::GameObject> disableObj;  // configured: shown once pressed
  engine::Ref<engine::GameObject> boomEffect;  // configured, optional: attention effect

  // The BOOM level that teaches the button hides the effect.
  static constexpr int kNoEffectBoomLevel = 15;

  void Fields(engine::FieldVisitor& v) override;
  void ResetTrigger() override;
  void EnableTrigger() override;
};

}  // namespace ricochet
