#include "objects/glass.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "objects/body_control.h"

namespace ricochet {

REGISTER_COMPONENT(Glass);

void Glass::Fields(engine::FieldVisitor& v) {
  CrashItem::Fields(v);
  v.Field("sourceCollider", sourceCollider);
}

void Glass::Init() {
  objType = ObjType::Glass;
  CrashItem::Init();
}

void Glass::Reset(const LevelItemGlassInfo& info) {
  CrashItem::Reset(info);
  hp = info.hp;
  engine::Rigidbody* body = OwnRigidbody();
  body::Release(body);
  body::Stop(body);
  body::SetMass(body, info.mass);
  // A pane stands on the floor at rest. Awake, it would not stay so: Bullet drops the
  // floor's contact with the pane's offset box the moment the box rises a hair above the
  // floor, so the pane falls for a step, sinks 4 mm, is pushed back up and rises again,
  // over and over, dragging its frozen pieces along and never falling asleep. Asleep from
  // the start, it stands still until something awake touches it or a push reaches it.
  if (body != nullptr) body->Sleep();
}

void Glass::DisableRigidbody() {
  CrashItem::DisableRigidbody();
  for (const auto& collider : sourceCollider) body::SetEnabled(collider.Get(), true);
  FilePieceBodies(false);
}

// While the pane is whole its pieces are frozen, hidden and touch nothing, so their
// bodies stay out of the physics world (a screen of eight panes holds 240 of them, which
// the world would otherwise move with the pane and pair with it every step) until it breaks.
void Glass::FilePieceBodies(bool filed) {
  for (const auto& piece : rigidbodyList) body::SetEnabled(piece.Get(), filed);
}

void Glass::EnableBlowUpCrash(const engine::Vector3& pos) {
  if (IsDie) return;
  const engine::Vector3 centre = transform()->position();
  EnableCrash(centre + engine::Normalized(pos - centre) * 0.2f, 100.0f, true);
}

bool Glass::EnableCrash(const engine::Vector3& hitPos, float strength, bool isForce) {
  if (IsDie) return false;
  if (!isForce) {
    hp -= 1;
    if (hp > 0) return false;
  }
  Events().Glass(EventName(), transform()->position());
  for (const auto& collider : sourceCollider) body::SetEnabled(collider.Get(), false);
  body::Freeze(OwnRigidbody());
  FilePieceBodies(true);
  gameObject()->SetActive(false);
  gameObject()->SetActive(true);
  // The pane's bodies left the world and came back; bring them in now, so the pieces
  // take the push below.
  engine::Physics::SyncTransforms();
  return CrashItem::EnableCrash(hitPos, strength);
}

void Glass::OnCollisionEnter(const engine::Collision& collision) {
  if (CrashContactSpeedSqr(collision) <= crashSpeedSqr) return;
  ScopedEventCause cause(ImpactCause(collision));
  EnableCrash(body::FirstContactPoint(collision), 50.0f, false);
}

}  // namespace ricochet
