/*
 * Moves a prop between two poses as a timer runs. Reset copies the record into the fields,
 * restarts the pass and poses the parts. From then on Update drives the line and orbit kinds
 * through their transforms, while FixedUpdate drives the rigid-body kind by velocity. Both advance
 * the same pass, which clears isEnableMove when a clamped pass ends.
 */
#include "objects/move_item.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace ricochet {

using engine::Vector3;

REGISTER_COMPONENT(MoveItem);

void MoveItem::Fields(engine::FieldVisitor& v) {
  ObjRoot::Fields(v);
  v.Field("subItemTrans", subItemTrans);
  v.Field("wheels", wheels);
  v.Field("angleV", angleV);
}

void MoveItem::Init() {
  ObjRoot::Init();
  objType = ObjType::MoveItem;
}

void MoveItem::Reset(const LevelMoveItemInfo& info, bool enableMove) {
  ObjRoot::Reset(info);
  beginPos = info.pos;
  targetPos = info.targetPos;
  wrapMode = info.wrapMode;
  moveTime = info.moveTime;
  moveType = info.moveType;
  id = info.id;
  isEnableMove = enableMove;
  // A reused item may have stopped halfway or on its way back, so time and direction start over.
  pass = MoveItemPass{};

  engine::Rigidbody* body = OwnRigidbody();
  // Velocity drives only a non-kinematic body, so the other kinds, which are placed by transform,
  // get a kinematic one. Going from x = 0 to x = 6 in 3 seconds gives a moveSpeed of 2 along x.
  if (moveType == MOVE_ITEM_TYPE::RIGIDBODY_LINE) {
    if (body != nullptr) body->SetIsKinematic(false);
    // A pass of no length has no speed rather than an infinite one.
    moveSpeed = moveTime > 0.0f ? engine::Normalized(targetPos - beginPos) * (glm::length(targetPos - beginPos) / moveTime)
                                : Vector3(0.0f);
  } else if (body != nullptr) {
    body->SetIsKinematic(true);
  }

  curAngle = preAngle = 0.0f;
  if (subItemTrans != nullptr) {
    subItemTrans->SetLocalScale(engine::vec3::one);
    subItemTrans->SetLocalRotation(engine::IdentityRotation());
    subItemTrans->SetLocalPosition(engine::vec3::zero);
  }

  // For the orbiting kinds the object is only the pivot: the record's scale goes to the part
  // instead, and targetPos is where the part starts, not the end of a line.
  if (moveType == MOVE_ITEM_TYPE::ROTATE_SELF || moveType == MOVE_ITEM_TYPE::NOT_ROTATE_SELF) {
    transform()->SetLocalScale(engine::vec3::one);
    if (subItemTrans != nullptr) {
      subItemTrans->SetLocalScale(info.scale);
      subItemTrans->SetPosition(info.targetPos);
      subItemTrans->SetLocalRotation(engine::IdentityRotation());
    }
    beginAngle = info.beginAngle;
    rotateBeginAngle = info.rotateBeginAngleY;
    rotateTargetAngle = info.rotateTargetAngleY;
    transform()->SetEulerAngles(beginAngle);
    return;
  }
  if (body != nullptr) {
    body->SetPosition(info.pos);
    body->SetVelocity(Vector3(0.0f));
  }
  transform()->SetPosition(info.pos);
}

void MoveItem::Update() {
  if (isEnableMove && moveType != MOVE_ITEM_TYPE::RIGIDBODY_LINE) UpdateMove(engine::Time::deltaTime());
}

// While disabled, the body is stopped at each physics step, so it does not drift on after a
// clamped pass or DisableMove.
void MoveItem::FixedUpdate() {
  if (moveType != MOVE_ITEM_TYPE::RIGIDBODY_LINE) return;
  if (isEnableMove) {
    UpdateRigidbodyMove(engine::Time::fixedDeltaTime());
  } else if (engine::Rigidbody* body = OwnRigidbody()) {
    body->SetVelocity(Vector3(0.0f));
  }
}

void MoveItem::UpdateMove(float dt) {
  const float t = pass.Advance(dt, moveTime, wrapMode, isEnableMove);
  if (moveType == MOVE_ITEM_TYPE::LINE) {
    transform()->SetPosition(engine::Lerp(beginPos, targetPos, t));
  } else if (engine::Transform* orbiting = subItemTrans.Get()) {
    curAngle = engine::Mathf::LerpAngle(rotateBeginAngle, rotateTargetAngle, t);
    // Only the change since the last frame is applied. From 30 to 90 degrees, a first fraction of
    // 0.1 gives 36, all of it turned at once because preAngle starts at 0; a next fraction of 0.2
    // gives 42 and turns 6 more.
    orbiting->RotateAround(transform()->position(), transform()->up(), curAngle - preAngle);
    // RotateAround turns the part as well as moving it, so its world angles are put back.
    if (moveType == MOVE_ITEM_TYPE::NOT_ROTATE_SELF) orbiting->SetEulerAngles(beginAngle);
    preAngle = curAngle;
  }
  if (!wheels.empty()) {
    const float step = angleV * dt;
    for (size_t i = 0; i < wheels.size(); ++i) {
      if (engine::Transform* wheel = wheels[i].Get()) wheel->Rotate(engine::vec3::forward, i < 2 ? -step : step, engine::Space::Self);
    }
  }
}

void MoveItem::UpdateRigidbodyMove(float dt) {
  pass.Advance(dt, moveTime, wrapMode, isEnableMove);
  engine::Rigidbody* body = OwnRigidbody();
  if (body == nullptr) return;
  // Advance flips curDir at either end, so the same speed carries the body back.
  if (wrapMode == WRAP_MODE::PINGPONG) {
    body->SetVelocity(moveSpeed * static_cast<float>(pass.curDir));
  } else {
    body->SetVelocity(pass.curMoveTime < moveTime ? moveSpeed : Vector3(0.0f));
  }
}

}  // namespace ricochet
