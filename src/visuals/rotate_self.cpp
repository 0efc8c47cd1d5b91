/*
 * Turns its object a little in each Update and ties a particle effect, if one is set, to being
 * enabled.
 */
#include "visuals/rotate_self.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace ricochet {

REGISTER_COMPONENT(RotateSelf);

void RotateSelf::OnEnable() {
  if (effect != nullptr) effect->Play();
}

void RotateSelf::OnDisable() {
  if (effect != nullptr) effect->Stop();
}

void RotateSelf::Update() {
  // Scaled by frame time, so the spin does not depend on frame rate: 90 degrees per second over
  // 0.02 s turns 1.8 degrees.
  transform()->Rotate(engine::vec3::forward, speed * engine::Time::deltaTime(), engine::Space::Self);
}

void RotateSelf::Fields(engine::FieldVisitor& v) {
  v.Field("speed", speed);
  v.Field("effect", effect);
}

}  // namespace ricochet
