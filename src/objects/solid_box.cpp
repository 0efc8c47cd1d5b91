/*
 * Passes pushes, blasts and freezing on to the box's rigid body and decides which impacts are
 * heard. Reset clears the sound count, which gives the box its one non-floor impact sound back.
 */
#include "objects/solid_box.h"

#include "engine/core/component_registry.h"
#include "defs/game_define.h"
#include "objects/body_control.h"
#include "objects/sound_effect.h"

namespace ricochet {

REGISTER_COMPONENT(SolidBox);

namespace {
constexpr int kFloorSound = 107;
constexpr int kMetalSound = 111;
}  // namespace

void SolidBox::Init() {
  ObjRoot::Init();
  objType = ObjType::SolidBox;
  InitRigidbody();
}

void SolidBox::Reset(const LevelItemRigidbodyInfo& info) {
  ObjRoot::Reset(info);
  engine::Rigidbody* body = OwnRigidbody();
  body::SetMass(body, info.mass);
  body::Stop(body);
  soundCount = 0;
  id = info.id;
}

void SolidBox::HitBox(const engine::Vector3& hitPos, const engine::Vector3& hitNormal, float force) {
  body::PushAt(OwnRigidbody(), hitNormal * force, hitPos);
}

void SolidBox::BlowedUp(const engine::Vector3& blowUpPos, float radius, float force) {
  body::Explode(OwnRigidbody(), force, blowUpPos, radius);
}

void SolidBox::InitRigidbody() { OwnRigidbody(); }

void SolidBox::EnableRigidbody() {
  engine::Rigidbody* body = OwnRigidbody();
  // A body that already uses gravity counts as released and is left alone.
  if (body == nullptr || body::UsesGravity(body)) return;
  body::Release(body);
}

void SolidBox::DisableRigidbody() { body::Freeze(OwnRigidbody()); }

void SolidBox::OnCollisionEnter(const engine::Collision& collision) {
  if (body::OtherLayer(collision) == GameDefine::LAYER_FLOOR_num) {
    PlayEffect(kFloorSound);
    return;
  }
  if (soundCount != 0) return;
  // Counted before the other object is looked up, so a first bump where RootObjOf gives null is
  // silent and still uses up the turn. Floor hits return earlier and are not counted.
  soundCount += 1;
  ObjRoot* other = RootObjOf(body::OtherCollider(collision));
  if (other == nullptr) return;
  PlayEffect(other->matType == MAT_TYPE::METAL ? kMetalSound : kFloorSound);
}

}  // namespace ricochet
