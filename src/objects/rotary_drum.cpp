/*
 * Remembers where the held bodies start, lets them go on play and puts them back on reset. InitPos
 * records the start poses once, or CopyStateFrom takes them from an original that has already
 * recorded its own. ResetToy then reads them by index, so a capture has to come before it.
 */
#include "objects/rotary_drum.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace ricochet {

REGISTER_COMPONENT(RotaryDrum);

void RotaryDrum::Fields(engine::FieldVisitor& v) {
  ToyRoot::Fields(v);
  v.Field("rigList", rigList);
  v.Field("belt", belt);
}

void RotaryDrum::Init() {
  objType = ObjType::Toy;
  ToyRoot::Init();
  InitPos();
}

void RotaryDrum::InitPos() {
  if (initFlag) return;
  initFlag = true;
  sourcePos.clear();
  sourceAngle.clear();
  for (const auto& held : rigList) {
    // A missing body still gets a zero entry, so index i means the same body in all three lists.
    const engine::Rigidbody* body = held.Get();
    sourcePos.push_back(body != nullptr ? body->transform()->localPosition() : engine::vec3::zero);
    sourceAngle.push_back(body != nullptr ? body->transform()->localEulerAngles() : engine::vec3::zero);
  }
}

void RotaryDrum::CopyStateFrom(const engine::Component& original) {
  const auto* drum = dynamic_cast<const RotaryDrum*>(&original);
  if (drum == nullptr || !drum->initFlag) return;
  sourcePos = drum->sourcePos;
  sourceAngle = drum->sourceAngle;
  initFlag = true;
}

void RotaryDrum::Reset(const LevelItemInfo& info) {
  // ToyRoot::Reset ends in the virtual ResetToy, which indexes the captured lists, so they are
  // filled first.
  InitPos();
  ToyRoot::Reset(info);
}

void RotaryDrum::ResetToy() {
  ToyRoot::ResetToy();
  for (size_t i = 0; i < rigList.size(); ++i) {
    engine::Rigidbody* body = rigList[i].Get();
    if (body == nullptr) continue;
    body->SetIsKinematic(true);
    body->transform()->SetLocalPosition(sourcePos[i]);
    body->transform()->SetLocalEulerAngles(sourceAngle[i]);
  }
  if (belt != nullptr) belt->SetActive(true);
}

void RotaryDrum::EnableToy() {
  ToyRoot::EnableToy();
  const engine::Vector3 push = transform()->forward() * kReleaseImpulse;
  for (const auto& held : rigList) {
    engine::Rigidbody* body = held.Get();
    if (body == nullptr) continue;
    // A kinematic body does not respond to forces, so it is freed before the impulse. With an
    // impulse of 18, a body of mass 2 gains a speed of 9.
    body->SetIsKinematic(false);
    body->AddForce(push, engine::ForceMode::Impulse);
  }
  if (belt != nullptr) belt->SetActive(false);
}

}  // namespace ricochet
