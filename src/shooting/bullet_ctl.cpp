/*
 * Moves a bullet by casting a ray along its direction for each step, and lets the kind of object
 * hit decide whether it bounces, passes or ends. Shot resets the state, UpdateMove makes one step
 * per call, and UpdateBulletAct does the cast and the reaction. The latest hit is kept in
 * hitInfo_, which Bounce and ShowImpact read, so they are valid only after a successful cast.
 * lastLength carries over how far behind the bullet the next ray starts. Finish just deactivates
 * the object, so the same bullet can be shot again.
 */
#include "shooting/bullet_ctl.h"

#include <algorithm>
#include <limits>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "config/config_item_data.h"
#include "defs/game_define.h"
#include "defs/game_flow.h"
#include "objects/body_control.h"
#include "objects/bomb.h"
#include "objects/crash_item.h"
#include "objects/glass.h"
#include "objects/sound_effect.h"
#include "objects/toy_root.h"
#include "visuals/flash_effect.h"
#include "shooting/math_util.h"

namespace ricochet {

REGISTER_COMPONENT(BulletCtl);

namespace {

constexpr int kShotSound = 106;
constexpr float kCrashStrength = 50.0f;
// Bodies slower than this (squared speed) count as resting for the re-check behind the bullet.
constexpr float kRestingSpeedSqr = 4.0f;

int ImpactSound(MAT_TYPE type) {
  switch (type) {
    case MAT_TYPE::SAND: return 109;
    case MAT_TYPE::METAL: return 108;
    case MAT_TYPE::WOOD: return 110;
    default: return 0;
  }
}

}  // namespace

struct BulletCtl::HitInfo : engine::RaycastHit {};

// Constructor and destructor are defined here, where HitInfo is a complete type, as unique_ptr
// needs for deleting it.
BulletCtl::BulletCtl() : hitInfo_(std::make_unique<HitInfo>()) {}
BulletCtl::~BulletCtl() = default;

void BulletCtl::Fields(engine::FieldVisitor& v) {
  ObjRoot::Fields(v);
  v.Field("trail", trail);
}

void BulletCtl::Init() {
  ObjRoot::Init();
  ReadSettings();
  // The complement of the mask: the ray tests every layer but the crash-object one.
  bulletHitLayer = ~GameDefine::LAYER_CRASH_OBJ;
}

void BulletCtl::ReadSettings() {
  GameFlow* gm = gameManager();
  // Without a game flow the fields keep the values they already have.
  if (gm == nullptr) return;
  const ConfigItemData& config = gm->settings();
  bulletSpeed = config.bulletSpeed;
  collideTimes = config.bulletCollideTimes;
  bulletForce = config.bulletForce;
  liveTime = config.bulletLiveTime;
}

void BulletCtl::Shot(const engine::Vector3& beginPos, const engine::Vector3& dir) {
  gameObject()->SetActive(true);
  curDir = dir;
  transform()->SetPosition(beginPos);
  Face();
  beginTime = engine::Time::time();
  collideT = 0;
  // Cleared after the move, so no streak is drawn from where the last shot ended to the new start.
  if (trail != nullptr) trail->Clear();
  lastLength = 0.0f;
  noHitCount = 0;
  actedOnAnything = false;
  PlayEffect(kShotSound);
}

void BulletCtl::UpdateMove() {
  const float remainDis = bulletSpeed * engine::Time::deltaTime();
  UpdateBulletAct(remainDis, lastLength);
  // Checked after the step, so the bullet still moves and can hit something in its last frame.
  if (engine::Time::time() - beginTime > liveTime) Finish();
}

void BulletCtl::Face() {
  // A direction of almost zero length has no heading, so the old orientation stays.
  if (glm::dot(curDir, curDir) > 1e-12f) transform()->SetForward(curDir);
}

void BulletCtl::Bounce(ObjRoot* obj) {
  const engine::RaycastHit& hitInfo = *hitInfo_;
  // The reflected direction is set before TouchWall, which may deactivate the bullet; the impact
  // effect is shown even on that last bounce.
  curDir = MathUtil::XZReflect(curDir, hitInfo.normal);
  TouchWall(hitInfo.normal, hitInfo.point);
  ShowImpact(obj);
}

void BulletCtl::ShowImpact(ObjRoot* obj) {
  const engine::RaycastHit& hitInfo = *hitInfo_;
  GameFlow* gm = gameManager();
  if (gm == nullptr) return;
  engine::ParticleSystem* effect = gm->GetBulletEffect(obj->bulletEffectType());
  if (effect == nullptr) return;
  // Lifted 0.1 along the normal so the effect does not sit in the surface.
  effect->transform()->SetPosition(hitInfo.point + hitInfo.normal * 0.1f);
  if (glm::dot(hitInfo.normal, hitInfo.normal) > 1e-12f) effect->transform()->SetForward(hitInfo.normal);
  effect->gameObject()->SetActive(true);
  effect->Play();
  if (auto* flash = effect->gameObject()->GetComponent<FlashEffect>()) flash->Flash();
}

void BulletCtl::UpdateBulletAct(float remainDis, float preLength) {
  engine::RaycastHit& hitInfo = *hitInfo_;
  engine::Transform* t = transform();
  const engine::Vector3 position = t->position();
  // The ray starts preLength behind the bullet and is longer by the same amount, so it still ends
  // one step ahead. This catches objects that moved into the stretch the bullet has just crossed.
  const engine::Vector3 origin = position - curDir * preLength;
  if (!engine::Physics::Raycast(origin, curDir, hitInfo, remainDis + preLength, bulletHitLayer)) {
    noHitCount += 1;
    // With steps of 0.5, the first miss leaves 0.5 to re-test and the second and later ones 1.0,
    // so the overlap stays at two steps.
    lastLength = remainDis * static_cast<float>(std::min(noHitCount, 2));
    t->SetPosition(position + curDir * remainDis);
    Face();
    return;
  }
  noHitCount = 0;
  ObjRoot* obj = RootObjOf(hitInfo.collider);
  if (obj == nullptr) return;  // a collider outside any placed object: nothing to break or push

  // How much of the step is left past the hit, and whether the hit is a stale one
  // found in the re-tested stretch behind the bullet.
  float leftover = 0.0f;
  bool stale = false;
  // A distance of zero means the ray began at the surface, which says nothing of how much of the
  // step was used, so half is assumed.
  if (hitInfo.distance < std::numeric_limits<float>::min()) {
    leftover = remainDis * 0.5f;
  } else {
    // With preLength 1.0, a step of 0.5 and a hit at 1.2, ahead is 0.2 and leftover 0.3. A hit at
    // 0.7 gives ahead -0.3, so it lies behind the bullet.
    const float ahead = hitInfo.distance - preLength;
    if (ahead >= 0.0f) {
      leftover = remainDis - ahead;
    } else {
      engine::Rigidbody* hitBody = hitInfo.rigidbody();
      // A wall or a resting body behind the bullet did not come to it, so the hit is stale. A
      // faster body may have run into the path, and its hit counts.
      if (obj->objType == ObjType::Wall || (hitBody != nullptr && body::SpeedSqr(hitBody) < kRestingSpeedSqr)) {
        stale = true;
        leftover = remainDis;
      } else {
        leftover = -ahead;
      }
    }
  }
  if (!stale) PlayEffect(ImpactSound(obj->matType));
  // collideT is sent before Bounce raises it, so a hit before any bounce reports 0.
  if (!stale && obj->objType != ObjType::Belt)
    Events().Hit(traceNumber, obj->KindName(), obj->EventName(), hitInfo.point, hitInfo.normal, collideT);
  // Stays in force until the function returns, covering everything the switch below sets off.
  ScopedEventCause cause(EventCause::Bullet(traceNumber));
  // Only the belt case uses this remainder; the other cases give up what is left of the step.
  const float rest = leftover < 0.01f ? 0.0f : leftover;

  engine::Vector3 next = position;
  GameFlow* gm = gameManager();
  switch (obj->objType) {
    case ObjType::Player:
      if (gm != nullptr && gm->gameType() == GAME_TYPE::SURVIVAL) {
        actedOnAnything = true;
        if (auto* shooter = dynamic_cast<CrashItem*>(obj)) shooter->EnableCrash(hitInfo.point, kCrashStrength);
        next = hitInfo.point;
      } else {
        // Outside survival the bullet flies through the player for the full step.
        next = position + curDir * remainDis;
      }
      break;
    case ObjType::Enenmy:
      actedOnAnything = true;
      ShowImpact(obj);
      if (auto* character = dynamic_cast<CrashItem*>(obj)) character->EnableCrash(hitInfo.point, kCrashStrength);
      next = hitInfo.point;
      break;
    case ObjType::Wall:
    case ObjType::MoveItem:
      // A stale hit leaves next at the current position, so the bullet waits one frame. lastLength
      // becomes 0 below, and the next ray then starts at the bullet and no longer finds what lies
      // behind it.
      if (!stale) {
        Bounce(obj);
        next = hitInfo.point;
      }
      break;
    case ObjType::Bomb:
      actedOnAnything = true;
      // The bullet is switched off before the blast, and the return skips the position update.
      Finish();
      if (auto* bomb = dynamic_cast<Bomb*>(obj)) bomb->BlowUp();
      return;
    case ObjType::Glass: {
      actedOnAnything = true;
      auto* glass = dynamic_cast<Glass*>(obj);
      // hp is read before EnableCrash is called, so the choice rests on the state the bullet met:
      // below 1 it flies through, otherwise it bounces.
      if (glass != nullptr && glass->hp < 1) {
        next = position + curDir * remainDis;
      } else {
        Bounce(obj);
        next = hitInfo.point;
      }
      if (glass != nullptr) glass->EnableCrash(hitInfo.point, kCrashStrength, false);
      break;
    }
    case ObjType::SolidBox:
    case ObjType::Joint:
    case ObjType::Trolley:
      if (!stale) {
        actedOnAnything = true;
        // The negated normal points into the object, so the push goes away from the side that was
        // hit.
        if (auto* loose = dynamic_cast<RigidBodyInterface*>(obj)) loose->HitBox(hitInfo.point, -hitInfo.normal, bulletForce);
        Events().Push(traceNumber, obj->KindName(), obj->EventName(), hitInfo.point, -hitInfo.normal * bulletForce);
        Bounce(obj);
        next = hitInfo.point;
      }
      break;
    case ObjType::Trigger:
      actedOnAnything = true;
      obj->EnableTrigger();
      Bounce(obj);
      next = hitInfo.point;
      break;
    case ObjType::Toy:
      actedOnAnything = true;
      if (auto* toy = dynamic_cast<ToyRoot*>(obj)) toy->EnableToy();
      Bounce(obj);
      next = hitInfo.point;
      break;
    case ObjType::Belt:
      noHitCount += 1;
      // noHitCount was reset above and is 1 here, so lastLength equals rest. With a step of 0.5
      // and the belt 0.2 ahead, the bullet moves 0.5 and the next ray starts 0.3 behind it, at the
      // belt hit, so things just past the belt are not missed.
      lastLength = rest * static_cast<float>(std::min(noHitCount, 2));
      t->SetPosition(position + curDir * remainDis);
      Face();
      return;
    default:
      // Other kinds halt the bullet at the hit point for this step, with its direction unchanged.
      next = hitInfo.point;
      break;
  }
  lastLength = 0.0f;
  t->SetPosition(next);
  Face();
}

void BulletCtl::TouchWall(const engine::Vector3& normal, const engine::Vector3& pos) {
  collideT += 1;
  // With collideTimes at 3, the third bounce ends the bullet.
  if (collideT >= collideTimes) Finish();
}

void BulletCtl::Finish() { gameObject()->SetActive(false); }

}  // namespace ricochet
