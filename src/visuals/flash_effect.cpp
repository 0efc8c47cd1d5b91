/*
 * Drives a light from a countdown: Flash sets the time left and full strength, Update lowers both,
 * and SetLight switches the light off at zero strength. Calling Flash during a flash restarts it.
 */
#include "visuals/flash_effect.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"

namespace ricochet {

REGISTER_COMPONENT(FlashEffect);

void FlashEffect::Flash() {
  // The small minimum keeps a zero duration from ending the flash at once, and matches the divisor
  // in Update.
  remaining_ = std::max(duration, 1e-4f);
  SetLight(intensity);
  if (engine::ParticleSystem* particles = burst.Get()) {
    particles->Stop();
    particles->Clear();
    particles->Play();
  }
}

void FlashEffect::Update() {
  if (remaining_ <= 0.0f) return;
  remaining_ -= engine::Time::deltaTime();
  if (remaining_ <= 0.0f) {
    remaining_ = 0.0f;
    SetLight(0.0f);
    return;
  }
  // Quadratic fall-off: bright at once, gone quickly.
  const float left = remaining_ / std::max(duration, 1e-4f);
  // With intensity 3 and half the time left, the light stands at 3 * 0.5 * 0.5 = 0.75.
  SetLight(intensity * left * left);
}

// Ends the flash here because Update does not run while disabled and the light would stay lit.
void FlashEffect::OnDisable() {
  remaining_ = 0.0f;
  SetLight(0.0f);
}

void FlashEffect::SetLight(float strength) {
  engine::Light* light = flashLight.Get();
  if (light == nullptr) return;
  light->intensity = strength;
  light->SetEnabled(strength > 0.0f);
}

void FlashEffect::Fields(engine::FieldVisitor& v) {
  v.Field("flashLight", flashLight);
  v.Field("burst", burst);
  v.Field("duration", duration);
  v.Field("intensity", intensity);
}

}  // namespace ricochet
