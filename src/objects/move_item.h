#pragma once
// A prop that travels between two poses on a timer: sliding along a line, carrying a
// sub-object round a pivot (turning with the orbit or keeping its orientation), or
// driving a physics body along a line by velocity. It can wait for a trigger.
#include <vector>

#include "engine/core/math.h"
#include "level/level_item_info.h"
#include "objects/move_item_pass.h"
#include "objects/obj_root.h"

namespace ricochet {

class MoveItem : public ObjRoot {
 public:
  float moveTime = 1.0f;
  WRAP_MODE wrapMode = WRAP_MODE::LOOP;
  bool isEnableMove = false;
  MoveItemPass pass;  // curMoveTime and curDir
  engine::Vector3 beginPos{0.0f};
  engine::Vector3 targetPos{0.0f};
  MOVE_ITEM_TYPE moveType = MOVE_ITEM_TYPE::LINE;
  engine::Ref<engine::Transform> subItemTrans;  // configured: the orbiting part
  std::vector<engine::Ref<engine::Transform>> wheels;  // configured: none or four
  float angleV = 360.0f;                       // configured: wheel spin, degrees per second
  float curAngle = 0.0f;
  float preAngle = 0.0f;
  engine::Vector3 beginAngle{0.0f};
  float rotateBeginAngle = 0.0f;
  float rotateTargetAngle = 0.0f;
  engine::Vector3 moveSpeed{0.0f};

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  void Reset(const LevelMoveItemInfo& info, bool enableMove);
  void EnableMove() { isEnableMove = true; }
  void DisableMove() { isEnableMove = false; }
  void EnableTrigger() override { EnableMove(); }

  virtual void UpdateMove(float dt);
  virtual void UpdateRigidbodyMove(float dt);

  void Update() override;
  void FixedUpdate() override;
};

}  // namespace ricochet
