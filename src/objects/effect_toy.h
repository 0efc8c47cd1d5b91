#pragma once
// A toy that bursts: it plays a particle effect and shoots a loose part forward.
#include "objects/toy_root.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace ricochet {

class EffectToy : public ToyRoot {
 public:
  static constexpr float kLaunchSpeed = 4.0f;

  engine::Ref<engine::ParticleSystem> effectObj;  // configured
  engine::Ref<engine::Rigidbody> itemRig;       // configured: the loose part

  void Fields(engine::FieldVisitor& v) override;
  void EnableToy() override;
  void ResetToy() override;
};

}  // namespace ricochet
