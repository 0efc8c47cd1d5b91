// Explosions: a wave that reaches each object after distance / blast speed seconds.
#include <algorithm>

#include "audio/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/game_manager.h"
#include "objects/bomb.h"
#include "objects/crash_item.h"
#include "objects/solid_box.h"
#include "objects/toy_root.h"
#include "objects/trolley.h"
#include "shooting/player_ctl.h"
#include "util/game_events.h"

namespace ricochet {

// Judges the object as it stands at the moment of the call and changes nothing. FindBlastTargets
// asks once per object, and BlowUpNew acts on that answer even when the wave arrives later. Apart
// from the shooter, objType only picks the case and the cast must confirm the class; a mismatch
// ends as None.
BlastEffect GameManager::BlastEffectOn(const ObjRoot& obj) const {
  switch (obj.objType) {
    case ObjType::Player:
      // Only in SURVIVAL and later modes can a blast harm the shooter.
      if (static_cast<int>(curGameType_) < static_cast<int>(GAME_TYPE::SURVIVAL) || player_ == nullptr) break;
      return BlastEffect::CrashShooter;
    case ObjType::Enenmy:
    case ObjType::Glass:
      if (const auto* item = dynamic_cast<const CrashItem*>(&obj)) return item->IsDie ? BlastEffect::PushPieces : BlastEffect::Crash;
      break;
    case ObjType::Bomb:
      // A bomb with IsDie set gets None, so a later blast does not schedule BlowUp on it again.
      if (const auto* bomb = dynamic_cast<const Bomb*>(&obj); bomb != nullptr && !bomb->IsDie) return BlastEffect::ChainBomb;
      break;
    case ObjType::SolidBox:
      if (dynamic_cast<const SolidBox*>(&obj) != nullptr) return BlastEffect::PushBox;
      break;
    case ObjType::Trolley:
      if (dynamic_cast<const Trolley*>(&obj) != nullptr) return BlastEffect::PushTrolley;
      break;
    case ObjType::Toy:
      if (dynamic_cast<const ToyRoot*>(&obj) != nullptr) return BlastEffect::PlayToy;
      break;
    default:
      break;
  }
  return BlastEffect::None;
}

// The return value counts colliders, not targets: three colliders, two of them on one object, give
// 3 and two targets. Objects with effect None stay in the list too, so callers must look at the
// effect.
int GameManager::FindBlastTargets(const engine::Vector3& pos, float radius,
                                  std::array<engine::Collider*, kExploreBufferSize>& colliders,
                                  std::vector<BlastTarget>& targets) const {
  colliders.fill(nullptr);
  targets.clear();
  const int found = engine::Physics::OverlapSphereNonAlloc(pos, radius, colliders.data(), kExploreBufferSize, exploreLayer_);
  for (int i = 0; i < found; ++i) {
    engine::Collider* collider = colliders[i];
    if (collider == nullptr) continue;
    // A collider may sit on a child, so the search climbs to the owning ObjRoot. Colliders of one
    // object meet there, which is what lets the duplicate test work by pointer.
    ObjRoot* obj = collider->gameObject()->GetComponentInParent<ObjRoot>();
    if (obj == nullptr || std::any_of(targets.begin(), targets.end(), [obj](const BlastTarget& t) { return t.obj == obj; })) {
      continue;
    }
    BlastTarget& target = targets.emplace_back(BlastTarget{obj, BlastEffectOn(*obj), obj->transform()->position()});
    if (target.effect == BlastEffect::CrashShooter) {
      // Touching a collider is not enough for the shooter: the distance is taken again to the
      // player's own position. With radius 3, a collider reached at 2.8 but a position at 3.2
      // gives None. player_ is set here, because CrashShooter is returned only when it is.
      target.where = player_->transform()->position();
      if (glm::distance(pos, target.where) >= radius) target.effect = BlastEffect::None;
    }
  }
  return found;
}

// Targets are chosen now, but most effects run later through delayed calls. The member buffers are
// refilled by the next explosion, so the calls capture their own copies and never point into the
// list.
void GameManager::BlowUpNew(const engine::Vector3& pos, float radius, float force) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(101, 1.0f);
  const float speed = settings().bombSpeed;
  // A wave without speed arrives everywhere at once.
  auto delayTo = [&](const engine::Vector3& where) {
    // At speed 12, an object 6 away is reached after 0.5 seconds.
    return speed > 0.0f ? glm::distance(pos, where) / speed : 0.0f;
  };
  engine::DelayedCalls& calls = engine::Engine::Current().delayedCalls();
  // What the wave reaches, for whoever watches the game.
  std::array<BlastReach, kExploreBufferSize> reached;
  size_t reachedCount = 0;
  auto reach = [&](const ObjRoot& obj, const engine::Vector3& where) {
    // Needs no bounds check: each target reports at most once, and there are never more targets
    // than colliders in the equally large buffer.
    reached[reachedCount++] = {obj.KindName(), obj.EventName(), where, delayTo(where)};
  };

  FindBlastTargets(pos, radius, collidersInsideExplore_, objInsideExplore_);
  for (const BlastTarget& target : objInsideExplore_) {
    const float delay = delayTo(target.where);
    switch (target.effect) {
      case BlastEffect::CrashShooter: {
        // The object may be gone when the call runs, so a Ref is captured and asked again then.
        engine::Ref<PlayerCtl> shooter(player_);
        reach(*player_, target.where);
        calls.Schedule(delay, [shooter, pos] {
          // Set inside the call, since a scope around Schedule would have ended before the delayed
          // effect happens.
          ScopedEventCause cause(EventCause::Blast(pos));
          if (PlayerCtl* crashed = shooter.Get()) crashed->EnableBlowUpCrash(pos);
        });
        break;
      }
      case BlastEffect::Crash: {
        engine::Ref<CrashItem> item(dynamic_cast<CrashItem*>(target.obj));
        reach(*target.obj, target.where);
        calls.Schedule(delay, [item, pos] {
          ScopedEventCause cause(EventCause::Blast(pos));
          if (CrashItem* crash = item.Get()) crash->EnableBlowUpCrash(pos);
        });
        break;
      }
      case BlastEffect::PushPieces:
        // Pieces are pushed at once, without delay or a reach entry. The cast cannot fail, as
        // BlastEffectOn made the same one before choosing this effect.
        dynamic_cast<CrashItem*>(target.obj)->CheckCrashItemMove(pos, radius);
        break;
      case BlastEffect::ChainBomb: {
        engine::Ref<Bomb> bomb(dynamic_cast<Bomb*>(target.obj));
        reach(*target.obj, target.where);
        calls.Schedule(delay, [bomb, pos] {
          ScopedEventCause cause(EventCause::Blast(pos));
          if (Bomb* chained = bomb.Get()) chained->BlowUp();
        });
        break;
      }
      case BlastEffect::PushBox: {
        engine::Ref<SolidBox> box(dynamic_cast<SolidBox*>(target.obj));
        reach(*target.obj, target.where);
        calls.Schedule(delay, [box, pos, radius, force] {
          if (SolidBox* pushed = box.Get()) pushed->BlowedUp(pos, radius, force);
        });
        break;
      }
      case BlastEffect::PushTrolley: {
        engine::Ref<Trolley> trolley(dynamic_cast<Trolley*>(target.obj));
        reach(*target.obj, target.where);
        calls.Schedule(delay, [trolley, pos, force] {
          if (Trolley* pushed = trolley.Get()) pushed->BlowedUp(force, pos);
        });
        break;
      }
      case BlastEffect::PlayToy: {
        engine::Ref<ToyRoot> toy(dynamic_cast<ToyRoot*>(target.obj));
        reach(*target.obj, target.where);
        calls.Schedule(delay, [toy, pos] {
          ScopedEventCause cause(EventCause::Blast(pos));
          if (ToyRoot* played = toy.Get()) played->EnableToy();
        });
        break;
      }
      case BlastEffect::None:
        break;
    }
  }
  // Sent even when nothing was reached, with an empty span. The span views a local array, so it is
  // valid only during this call.
  Events().Blast(pos, radius, std::span<const BlastReach>(reached.data(), reachedCount));
}

}  // namespace ricochet
