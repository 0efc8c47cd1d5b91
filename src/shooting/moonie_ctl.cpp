/*
 * Carries one projectile through repeated flights. Shot puts back everything the previous flight
 * changed and launches the body; Update then burns the fuse and keeps the model pointing along the
 * velocity until Explode ends the flight. Collisions in between do not set it off: they record the
 * landing, stop the model from following the flight and play sounds. isExploded separates the two
 * phases, and only another Shot clears it.
 */
#include "shooting/moonie_ctl.h"

#include "visuals/camera_shake.h"

#include "audio/sound_manager.h"
#include "config/config_item.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "defs/game_define.h"
#include "defs/game_flow.h"
#include "objects/body_control.h"
#include "platform/platform.h"

namespace ricochet {

using engine::Vector3;

REGISTER_COMPONENT(MoonieCtl);

void MoonieCtl::Fields(engine::FieldVisitor& v) {
  ObjRoot::Fields(v);
  v.Field("explodeEffect", explodeEffect);
  v.Field("meshRoot", meshRoot);
  v.Field("collider", collider);
  v.Field("radius", radius);
  v.Field("force", force);
}

void MoonieCtl::Init() { ObjRoot::Init(); }

void MoonieCtl::Shot(const Vector3& pos, const Vector3& speed) {
  gameObject()->SetActive(true);
  // Particles left from the last burst would otherwise still show on the new flight.
  if (explodeEffect != nullptr) {
    explodeEffect->Stop();
    explodeEffect->Clear();
  }
  // Without a game flow the fuse keeps the length it already had.
  if (const GameFlow* manager = GameFlow::Current()) explodeTime = manager->settings().moonieExplodeTime;
  timeCount = 0.0f;
  transform()->SetPosition(pos);
  // A zero speed gives no direction to look along, so the old rotation stays.
  if (glm::dot(speed, speed) > 0.0f) transform()->SetRotation(engine::LookRotation(speed));
  if (engine::Rigidbody* body = OwnRigidbody()) {
    body->SetPosition(pos);
    body->SetRotation(transform()->rotation());
    // Explode leaves the body kinematic and without gravity; both are undone here for the new
    // flight.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->SetVelocity(speed);
  }
  if (collider != nullptr) collider->SetEnabled(true);
  if (meshRoot != nullptr) meshRoot->SetActive(true);
  isExploded = false;
  landed = false;
  ++flights;
  lockDir = true;
  soundCount = 0;
}

void MoonieCtl::Update() {
  if (isExploded) return;
  timeCount += engine::Time::deltaTime();
  if (timeCount > explodeTime) {
    Explode();
    return;
  }
  if (lockDir && meshRoot != nullptr) {
    if (engine::Rigidbody* body = OwnRigidbody()) {
      const Vector3 velocity = body->velocity();
      // The limit is on the squared speed, so below 0.001 units per second the model keeps its
      // last direction.
      if (glm::dot(velocity, velocity) > 1e-6f) meshRoot->transform()->SetRotation(engine::LookRotation(velocity));
    }
  }
}

void MoonieCtl::Explode() {
  isExploded = true;
  if (meshRoot != nullptr) meshRoot->SetActive(false);
  if (collider != nullptr) collider->SetEnabled(false);
  if (engine::Rigidbody* body = OwnRigidbody()) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  if (explodeEffect != nullptr) explodeEffect->Play();
  // Lives to the end of the method, so what the blast sets off falls within this throw's cause.
  ScopedEventCause cause(EventCause::Thrown(traceNumber));
  if (GameFlow* manager = GameFlow::Current()) manager->BlowUpNew(transform()->position(), radius, force);
  Platform::vibrate(true);
  if (GameFlow* manager = GameFlow::Current();
      manager != nullptr && manager->cameraShake() != nullptr && manager->cameraShake()->gameObject()->activeInHierarchy()) {
    manager->cameraShake()->StartCameraShake();
  }
}

void MoonieCtl::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = collision.gameObject();
  const int layer = other != nullptr ? other->layer() : 0;
  // The model stops following the velocity at the first touch of anything outside the loose
  // pieces' layer.
  if (layer != GameDefine::LAYER_RIGIDBODY_num) lockDir = false;
  // Only the first such touch counts as the landing, and crash objects do not count.
  if (!landed && layer != GameDefine::LAYER_CRASH_OBJ_num) {
    landed = true;
    landedAt = timeCount;
    const EventCause on = ImpactCause(collision);
    Events().Land(traceNumber, on.kind, on.name, body::FirstContactPoint(collision));
  }
  SoundManager* sound = SoundManager::Instance();
  if (layer == GameDefine::LAYER_FLOOR_num) {
    if (sound != nullptr) sound->PlaySoundEffect(kFloorSound, 1.0f);
    return;
  }
  if (layer == GameDefine::LAYER_CRASH_OBJ_num) return;
  if (soundCount >= kImpactSoundLimit) return;
  // Counted before the material is known, so glass, or an object without an ObjRoot, also uses up
  // one of the allowed sounds. Floor bumps returned earlier and use up none.
  ++soundCount;
  const ObjRoot* root = RootObjOf(collision.collider);
  if (root == nullptr || sound == nullptr) return;
  switch (root->matType) {
    case MAT_TYPE::SAND: sound->PlaySoundEffect(kSandSound, 1.0f); break;
    case MAT_TYPE::WOOD: sound->PlaySoundEffect(kWoodSound, 1.0f); break;
    case MAT_TYPE::METAL: sound->PlaySoundEffect(kMetalSound, 1.0f); break;
    case MAT_TYPE::GLASS: break;
  }
}

}  // namespace ricochet
