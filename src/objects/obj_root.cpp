/*
 * Carries the shared life of a level object. Start runs the kind's Init and may attach an outline,
 * left switched off; Reset takes a record and its pose and empties the death list; Recycle
 * deactivates the object. OnDie runs what was registered since the last reset, so listeners must
 * be added after it. The collision helpers go from a collider to the object on its root and name
 * it for the event trace.
 */
#include "objects/obj_root.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/outline.h"
#include "defs/game_define.h"
#include "defs/game_flow.h"
#include "objects/body_control.h"

namespace ricochet {

engine::OutlineProfile ObjRoot::HighlightProfile(ObjType type) {
  if (const GameFlow* gm = GameFlow::Current()) {
    return type == ObjType::Enenmy ? gm->lowQualityHighlightProfile() : gm->highQualityHighlighProfile();
  }
  // With no game flow to supply a profile, only the quality is chosen and the other settings keep
  // their defaults.
  engine::OutlineProfile profile;
  profile.quality = type == ObjType::Enenmy ? engine::OutlineQuality::Low : engine::OutlineQuality::High;
  return profile;
}

GameFlow* ObjRoot::gameManager() const { return GameFlow::Current(); }

void ObjRoot::Fields(engine::FieldVisitor& v) {
  v.Enum("objType", objType);
  v.Enum("matType", matType);
  v.Field("rigidbody", rigidbody);
}

bool ObjRoot::IsHighlightedKind(ObjType type) {
  switch (type) {
    case ObjType::Enenmy:
    case ObjType::Bomb:
    case ObjType::Glass:
    case ObjType::SolidBox:
    case ObjType::Trigger:
    case ObjType::Joint:
    case ObjType::Rope:
    case ObjType::Trolley:
    case ObjType::Toy:
    case ObjType::Belt:
      return true;
    default:
      return false;
  }
}

std::string_view ObjRoot::KindName() const {
  switch (objType) {
    case ObjType::Camera: return "camera";
    case ObjType::Light: return "light";
    case ObjType::Surroundings: return "scenery";
    case ObjType::Player: return "shooter";
    case ObjType::Enenmy: return "enemy";
    case ObjType::Wall: return "wall";
    case ObjType::Bomb: return "bomb";
    case ObjType::Glass: return "glass";
    case ObjType::SolidBox: return "box";
    case ObjType::MoveItem: return "mover";
    case ObjType::Trigger: return "trigger";
    case ObjType::Joint: return "joint";
    case ObjType::Rope: return "rope";
    case ObjType::Trolley: return "trolley";
    case ObjType::Toy: return "toy";
    case ObjType::Belt: return "belt";
  }
  return "object";
}

// The view copies nothing, so it is valid only as long as the name it points to.
std::string_view ObjRoot::EventName() const {
  return itemInfo != nullptr ? std::string_view(itemInfo->name) : std::string_view(gameObject()->name());
}

// An ObjRoot gives the best name, so it is tried first. Anything else is told apart by layer
// alone, as floor or plain object, and a contact with no other collider gets an empty name.
EventCause ObjRoot::ImpactCause(const engine::Collision& collision) {
  engine::Collider* other = body::OtherCollider(collision);
  if (const ObjRoot* root = RootObjOf(other)) return EventCause::Impact(root->KindName(), root->EventName());
  if (other == nullptr) return EventCause::Impact("object", "");
  const bool floor = other->gameObject()->layer() == GameDefine::LAYER_FLOOR_num;
  return EventCause::Impact(floor ? "floor" : "object", other->gameObject()->name());
}

void ObjRoot::Start() {
  // Init must come first: it sets objType, which both the highlight test and the outline profile
  // read.
  Init();
  if (IsHighlightedKind(objType) && highlighter == nullptr) AttachHighlighter();
}

void ObjRoot::AttachHighlighter() {
  engine::Outline* outline = gameObject()->AddComponent<engine::Outline>();
  highlighter = outline;
  outline->LoadProfile(HighlightProfile(objType));
  // A non-shattering object outlines all its children but those on layer 13.
  outline->includeChildren = true;
  outline->childLayerMask = ~(1u << 13);
  outline->SetOn(false);
  outline->Refresh();
}

// Keeps the record's address, not a copy, so the record must outlive its use here, until another
// reset replaces it.
void ObjRoot::Reset(const LevelItemInfo& info) {
  gameObject()->SetActive(true);
  itemInfo = &info;
  engine::Transform* t = transform();
  t->SetPosition(info.pos);
  t->SetEulerAngles(info.angle);
  t->SetLocalScale(info.scale);
  onDie.clear();
}

void ObjRoot::Recycle() { gameObject()->SetActive(false); }

void ObjRoot::OnDie() {
  // Indexed: a callback may add another, which then runs too.
  for (size_t i = 0; i < onDie.size(); ++i) {
    if (onDie[i]) onDie[i]();
  }
}

// A body already set wins; otherwise the component is looked up and remembered. A failed lookup is
// repeated on the next call, and callers must accept null.
engine::Rigidbody* ObjRoot::OwnRigidbody() {
  engine::Rigidbody* body = rigidbody.Get();
  if (body == nullptr) {
    body = gameObject()->GetComponent<engine::Rigidbody>();
    rigidbody = body;
  }
  return body;
}

// Looks only at the topmost object of the hierarchy, so an ObjRoot placed on a child is not found.
ObjRoot* ObjRoot::RootObjOf(engine::Collider* collider) {
  if (collider == nullptr) return nullptr;
  return collider->transform()->root()->gameObject()->GetComponent<ObjRoot>();
}

}  // namespace ricochet
