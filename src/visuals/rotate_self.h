#pragma once
// Spins an object about its own forward axis (a fan, a saw) and plays its particle
// effect while enabled.
#include "engine/core/component.h"
#include "engine/render/particle_system.h"

namespace ricochet {

class RotateSelf : public engine::Component {
 public:
  float speed = 90.0f;  // degrees per second
  engine::Ref<engine::ParticleSystem> effect;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace ricochet
