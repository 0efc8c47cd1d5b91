/*
 * Swaps two models and controls an effect according to whether a trigger has fired. ResetTrigger
 * sets the armed look and EnableTrigger the fired one; each of the three objects may be absent.
 */
#include "objects/btn_trigger.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "defs/game_flow.h"

namespace ricochet {

REGISTER_COMPONENT(BtnTrigger);

void BtnTrigger::Fields(engine::FieldVisitor& v) {
  TriggerRoot::Fields(v);
  v.Field("enableObj", enableObj);
  v.Field("disableObj", disableObj);
  v.Field("boomEffect", boomEffect);
}

void BtnTrigger::ResetTrigger() {
  TriggerRoot::ResetTrigger();
  if (enableObj != nullptr) enableObj->SetActive(true);
  if (disableObj != nullptr) disableObj->SetActive(false);
  if (boomEffect != nullptr) {
    const GameFlow* manager = GameFlow::Current();
    // All three conditions must hold to hide the effect, so it shows when there is no game flow.
    const bool hidden = manager != nullptr && manager->curGameType() == GAME_TYPE::BOOM && manager->curLevel() == kNoEffectBoomLevel;
    boomEffect->SetActive(!hidden);
  }
}

void BtnTrigger::EnableTrigger() {
  // A trigger that has already fired ignores further calls, the base class's work included.
  if (isTriggerEnabled) return;
  TriggerRoot::EnableTrigger();
  if (enableObj != nullptr) enableObj->SetActive(false);
  if (disableObj != nullptr) disableObj->SetActive(true);
}

}  // namespace ricochet
