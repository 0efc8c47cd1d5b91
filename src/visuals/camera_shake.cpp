#include "visuals/camera_shake.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/transform.h"

namespace ricochet {

REGISTER_COMPONENT(CameraShake);

void CameraShake::Start() { cacheTransform = transform(); }

engine::Routine CameraShake::Shake() {
  engine::Transform* t = cacheTransform != nullptr ? cacheTransform : transform();
  // A second shake started meanwhile remembers the angles this one had reached.
  // Kept as the rotation itself, so setting it back brings back the exact angles.
  engine::Quaternion startRotation = t->localRotation();
  for (const engine::Vector3& stage : CAMERA_SHAKE_STAGES) {
    co_await engine::WaitEndOfFrame();
    t->Rotate(stage * multiplier, engine::Space::Self);
  }
  t->SetLocalRotation(startRotation);
  co_await engine::WaitSeconds{1.0f};
}

void CameraShake::Fields(engine::FieldVisitor& v) { v.Field("multiplier", multiplier); }

}  // namespace ricochet
