/*
 * Switches a character between a whole body that falls freely and the base class's crash, undoing
 * on reset what the crash turned off.
 */
#include "objects/person.h"

#include "engine/core/field_visitor.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "objects/body_control.h"

namespace ricochet {

void Person::Fields(engine::FieldVisitor& v) {
  CrashItem::Fields(v);
  v.Field("sourceCollider", sourceCollider);
}

void Person::Reset(const LevelItemInfo& info) {
  CrashItem::Reset(info);
  body::SetEnabled(sourceCollider.Get(), true);
  engine::Rigidbody* body = OwnRigidbody();
  body::Release(body);
  body::Stop(body);
}

bool Person::EnableCrash(const engine::Vector3& hitPos, float strength) {
  // Further hits on a dead character change nothing and report false.
  if (IsDie) return false;
  // Switched off before the crash, so that pieces do not push against it.
  body::SetEnabled(sourceCollider.Get(), false);
  body::Freeze(OwnRigidbody());
  return CrashItem::EnableCrash(hitPos, strength);
}

}  // namespace ricochet
