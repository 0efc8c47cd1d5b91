/*
 * Takes a bomb from placement to blast and back. Reset loads radius, force and mass from the level
 * record and restores a spent bomb through ResetBomb; a hard enough contact or EnableTrigger leads
 * to BlowUp, which hides the model, plays the effect and hands the blast to the game flow. IsDie
 * lets one blast through until the bomb is restored.
 */
#include "objects/bomb.h"

#include "visuals/camera_shake.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "defs/game_define.h"
#include "defs/game_flow.h"
#include "objects/body_control.h"
#include "platform/platform.h"

namespace ricochet {

REGISTER_COMPONENT(Bomb);

void Bomb::Fields(engine::FieldVisitor& v) {
  ObjRoot::Fields(v);
  v.Field("meshRoot", meshRoot);
  v.Field("bombEffect", bombEffect);
  v.Field("crashSpeed", crashSpeed);
}

void Bomb::Init() {
  // Squared once so that contacts compare without a root. With crashSpeed 6 the limit is 36: a
  // contact at exactly 6 does nothing, one at 6.1 gives 37.21 and sets the bomb off.
  cSpeed = crashSpeed * crashSpeed;
  objType = ObjType::Bomb;
  ObjRoot::Init();
  OwnRigidbody();
}

void Bomb::Reset(const LevelItemBombInfo& info) {
  ObjRoot::Reset(info);
  if (IsDie) ResetBomb();
  radius = info.radius;
  force = info.force;
  engine::Rigidbody* body = OwnRigidbody();
  body::Stop(body);
  body::SetMass(body, info.mass);
  id = info.id;
}

void Bomb::ResetBomb() {
  IsDie = false;
  if (meshRoot != nullptr) meshRoot->SetActive(true);
  if (bombEffect != nullptr) {
    bombEffect->Stop();
    bombEffect->Clear();
  }
  engine::Rigidbody* body = OwnRigidbody();
  body::Release(body);
  // BlowUp left the body frozen and Stop skips kinematic bodies, so Release has to come first.
  body::Stop(body);
  if (highlighter != nullptr) highlighter->Refresh();
}

void Bomb::BlowUp() {
  if (IsDie) return;
  // Set before the blast is passed on, so that a chain of blasts leading back to this bomb ends at
  // the check above.
  IsDie = true;
  if (meshRoot != nullptr) meshRoot->SetActive(false);
  if (bombEffect != nullptr) bombEffect->Play();
  // The bomb stays where it went off.
  body::Freeze(OwnRigidbody());
  if (GameFlow* gm = gameManager()) gm->BlowUpNew(transform()->position(), radius, force);
  Platform::vibrate(true);
  if (GameFlow* gm = gameManager(); gm != nullptr && gm->cameraShake() != nullptr && gm->cameraShake()->gameObject()->activeInHierarchy()) {
    gm->cameraShake()->StartCameraShake();
  }
  ObjRoot::OnDie();
}

void Bomb::EnableTrigger() { BlowUp(); }

void Bomb::OnCollisionEnter(const engine::Collision& collision) {
  const int layer = body::OtherLayer(collision);
  if (layer == GameDefine::LAYER_CRASH_OBJ_num || layer == GameDefine::LAYER_MOONIE_num) return;
  if (body::RelativeSpeedSqr(collision) <= cSpeed) return;
  // A named local, so that it lasts until BlowUp has returned; an unnamed temporary would end on
  // this line.
  ScopedEventCause cause(ImpactCause(collision));
  BlowUp();
}

}  // namespace ricochet
