/*
 * Fires a list of linked objects once, on a direct call or a hard enough bump, and stays spent
 * until ResetTrigger. Reset replaces the links with the given targets.
 */
#include "objects/trigger_root.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "defs/game_define.h"

namespace ricochet {

REGISTER_COMPONENT(TriggerRoot);

void TriggerRoot::Init() {
  ObjRoot::Init();
  objType = ObjType::Trigger;
}

void TriggerRoot::Reset(const LevelItemInfo& info, const std::vector<ObjRoot*>& target) {
  ObjRoot::Reset(info);
  ResetTrigger();
  linkItemList.clear();
  for (ObjRoot* item : target) linkItemList.emplace_back(item);
}

void TriggerRoot::EnableTrigger() {
  if (isTriggerEnabled) return;
  // Set before the links run, so triggers linked in a circle stop at the one that has already
  // fired.
  isTriggerEnabled = true;
  Events().Trigger(EventName());
  for (const engine::Ref<ObjRoot>& item : linkItemList) {
    if (item) item->EnableTrigger();
  }
}

void TriggerRoot::ResetTrigger() { isTriggerEnabled = false; }

void TriggerRoot::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = collision.gameObject();
  if (other != nullptr && other->layer() == GameDefine::LAYER_CRASH_OBJ_num) return;
  const engine::Vector3 v = collision.relativeVelocity;
  // Compares squared speeds: 0.2 gives 0.04 and is ignored, 0.3 gives 0.09 and fires.
  if (glm::dot(v, v) > kFireSpeedSqr) EnableTrigger();
}

}  // namespace ricochet
