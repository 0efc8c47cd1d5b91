#pragma once
// A short flash: a point light that jumps to full strength and fades out over `duration`
// seconds, with an optional particle burst played at the same moment. The muzzle of the
// shooter and the bullets' impact effects carry one; each flash reuses the same light and
// particles, so firing allocates nothing.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Light;
class ParticleSystem;
}  // namespace engine

namespace ricochet {

class FlashEffect : public engine::Component {
 public:
  engine::Ref<engine::Light> flashLight;      // configured: off between flashes
  engine::Ref<engine::ParticleSystem> burst;  // configured, may be absent
  float duration = 0.08f;                     // seconds of game time the light fades over
  float intensity = 3.0f;                     // the light's strength at the start

  // Starts the flash again from full strength (and the burst from its start).
  void Flash();
  bool isFlashing() const { return remaining_ > 0.0f; }

  void Update() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void SetLight(float strength);
  float remaining_ = 0.0f;
};

}  // namespace ricochet
