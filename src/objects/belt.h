#pragma once
// A conveyor: a trigger volume that carries the bodies lying in it along its forward
// axis, kicking each new one to the belt speed and then holding it near that speed.
// It may wait for a trigger to start running.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "level/level_item_info.h"
#include "objects/obj_root.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace ricochet {

class UVmove;

class Belt : public ObjRoot {
 public:
  static constexpr size_t kListedBodies = 8;  // room kept for the bodies on a belt at once

  std::vector<engine::Ref<engine::Rigidbody>> rigList;  // bodies inside the volume now
  float speed = 0.0f;
  float force = 0.0f;
  engine::Vector3 v{0.0f};  // belt velocity
  bool isEnableMove = true;
  engine::Ref<UVmove> effectScript;  // configured: scrolls the belt's texture
  float uvRate = 0.0f;  // the record's scroll speed, for the texture scroller

  void Fields(engine::FieldVisitor& v) override;
  void Init() override;
  void Reset(const LevelBeltItemInfo& info, bool isEnable);
  void EnableItem();
  void EnableTrigger() override { EnableItem(); }

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void FixedUpdate() override;
};

}  // namespace ricochet
