/*
 * Plays a particle burst and throws a part when the toy is used, and puts both back on reset. The
 * effect and the part are handled independently, so a toy may have just one of them. The part's
 * resting place is its parent's origin, unrotated.
 */
#include "objects/effect_toy.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"

namespace ricochet {

REGISTER_COMPONENT(EffectToy);

void EffectToy::Fields(engine::FieldVisitor& v) {
  ToyRoot::Fields(v);
  v.Field("effectObj", effectObj);
  v.Field("itemRig", itemRig);
}

void EffectToy::ResetToy() {
  ToyRoot::ResetToy();
  if (effectObj != nullptr) {
    effectObj->Stop();
    effectObj->Clear();
    effectObj->gameObject()->SetActive(false);
  }
  if (itemRig != nullptr) {
    // Made kinematic before it is moved, so physics no longer drives the part when its pose is
    // set.
    itemRig->SetIsKinematic(true);
    itemRig->SetUseGravity(false);
    itemRig->transform()->SetLocalPosition(engine::vec3::zero);
    itemRig->transform()->SetLocalRotation(engine::IdentityRotation());
  }
}

void EffectToy::EnableToy() {
  ToyRoot::EnableToy();
  if (effectObj != nullptr) {
    // Activated before Play, because a particle system on an inactive object does not run.
    effectObj->gameObject()->SetActive(true);
    effectObj->Play();
  }
  if (itemRig != nullptr) {
    itemRig->SetIsKinematic(false);
    itemRig->SetUseGravity(true);
    // The direction is the part's own forward axis, and the body must already be dynamic for the
    // speed to carry it.
    itemRig->SetVelocity(itemRig->transform()->forward() * kLaunchSpeed);
  }
}

}  // namespace ricochet
