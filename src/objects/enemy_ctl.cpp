/*
 * Adds hostage and key-carrier behaviour to a breakable character. Reset decides whether a key is
 * shown, a hard contact goes through OnCollisionEnter to EnableCrash, and OnDie reports the death
 * along a hostage or an enemy path. currentLevelCarryKey joins the two ends: Reset sets it, and
 * OnDie reads it to decide whether a key event goes out.
 */
#include "objects/enemy_ctl.h"

#include <algorithm>

#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "defs/game_define.h"
#include "defs/game_flow.h"
#include "objects/body_control.h"

namespace ricochet {

REGISTER_COMPONENT(EnemyCtl);

void EnemyCtl::Fields(engine::FieldVisitor& v) {
  Person::Fields(v);
  v.Field("isHostage", isHostage);
  v.Field("hostageOutlineColor", hostageOutlineColor);
  v.Field("hostageOutlineWidth", hostageOutlineWidth);
  v.Field("keyObj", keyObj);
  v.Field("keyID", keyID);
}

void EnemyCtl::Init() {
  Person::Init();
  objType = ObjType::Enenmy;
}

void EnemyCtl::Reset(const LevelItemInfo& info) {
  Person::Reset(info);
  // A record of another type yields null here and simply means no key.
  const auto* enemyInfo = dynamic_cast<const LevelEnemyItemInfo*>(&info);
  carryKey = enemyInfo != nullptr && enemyInfo->carryKey;
  if (keyObj != nullptr) {
    GameFlow* gm = gameManager();
    currentLevelCarryKey = carryKey && gm != nullptr && !gm->IsKeyAlreadyCollected(keyID) &&
                           gm->gameType() != GAME_TYPE::MISSION;
    if (currentLevelCarryKey) {
      if (engine::Camera* camera = engine::Camera::main()) {
        // Taking the camera's rotation turns the key square to the view. This happens once per
        // reset, so the key does not follow a camera that turns later.
        keyObj->transform()->SetRotation(camera->transform()->rotation());
      }
      keyObj->SetActive(true);
    } else {
      keyObj->SetActive(false);
    }
  } else {
    // Without a key model no key counts as carried, whatever the record says; clearing the flag
    // also drops a value left from an earlier Reset.
    currentLevelCarryKey = false;
  }
  if (highlighter != nullptr) highlighter->Refresh();
}

bool EnemyCtl::EnableCrash(const engine::Vector3& hitPos, float strength) {
  GameFlow* gm = gameManager();
  // Returning false tells the caller that nothing broke. Enemies still break after the level is
  // decided, and so does a hostage when there is no game flow.
  if (isHostage && gm != nullptr && gm->finishLevelFlag()) return false;
  return Person::EnableCrash(hitPos, strength);
}

void EnemyCtl::OnDie() {
  Events().Kill(KindName(), EventName(), transform()->position());
  // Names ObjRoot directly, so any OnDie in the classes between is passed over.
  ObjRoot::OnDie();
  GameFlow* gm = gameManager();
  if (isHostage) {
    if (gm != nullptr) gm->OnHostageDie();
    // A hostage ends here, so its death sends no key event and is not reported through OnEnemyDie.
    return;
  }
  if (currentLevelCarryKey) Events().Key(keyID, EventName());
  if (keyObj != nullptr && keyObj->activeSelf()) keyObj->SetActive(false);
  if (gm != nullptr) gm->OnEnemyDie(this);
}

void EnemyCtl::OnCollisionEnter(const engine::Collision& collision) {
  if (CrashContactSpeedSqr(collision) <= crashSpeedSqr) return;
  ScopedEventCause cause(ImpactCause(collision));
  EnableCrash(body::FirstContactPoint(collision), 50.0f);
}

void EnemyCtl::AttachHighlighter() {
  // The base call creates the highlighter, so it comes first; both branches then override the
  // includeChildren = false it sets.
  CrashItem::AttachHighlighter();
  if (isHostage) {
    // The whole figure (its model's parts stay on the default layer) in the warning colour,
    // so a shot that would hit a hostage shows plainly in the aim.
    highlighter->profile.color = hostageOutlineColor;
    // The larger width wins: with 0.07 configured, a profile of 0.05 is raised to 0.07 and one of
    // 0.1 stays.
    highlighter->profile.width = std::max(highlighter->profile.width, hostageOutlineWidth);
    highlighter->includeChildren = true;
    highlighter->childLayerMask = 1u << 0;
    highlighter->Refresh();
  } else {
    highlighter->includeChildren = true;
    highlighter->childLayerMask = GameDefine::LAYER_RIGIDBODY;
    highlighter->Refresh();
  }
}

}  // namespace ricochet
