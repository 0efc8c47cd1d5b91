// Explosions: a wave that reaches each object after distance / blast speed seconds.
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

void GameManager::BlowUpNew(const engine::Vector3& pos, float radius, float force) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(101, 1.0f);
  const float speed = settings().bombSpeed;
  // A wave without speed arrives everywhere at once.
  auto delayTo = [&](const engine::Vector3& where) {
    return speed > 0.0f ? glm::distance(pos, where) / speed : 0.0f;
  };
  engine::DelayedCalls& calls = engine::Engine::Current().delayedCalls();
  // What the wave reaches, for whoever watches the game.
  std::array<BlastReach, kExploreBufferSize> reached;
  size_t reachedCount = 0;
  auto reach = [&](const ObjRoot& obj, const engine::Vector3& where) {
    reached[reachedCount++] = {obj.KindName(), obj.EventName(), where, delayTo(where)};
  };

  collidersInsideExplore_.fill(nullptr);
  objInsideExplore_.clear();
  const int found = engine::Physics::OverlapSphereNonAlloc(pos, radius, collidersInsideExplore_.data(),
                                                           kExploreBufferSize, exploreLayer_);
  for (int i = 0; i < found; ++i) {
    engine::Collider* collider = collidersInsideExplore_[i];
    if (collider == nullptr) continue;
    ObjRoot* obj = collider->gameObject()->GetComponentInParent<ObjRoot>();
    if (obj == nullptr || std::find(objInsideExplore_.begin(), objInsideExplore_.end(), obj) != objInsideExplore_.end()) {
      continue;
    }
    objInsideExplore_.push_back(obj);
    const engine::Vector3 objPos = obj->transform()->position();
    switch (obj->objType) {
      case ObjType::Player: {
        // Only in SURVIVAL and later modes can a blast harm the shooter.
        if (static_cast<int>(curGameType_) < static_cast<int>(GAME_TYPE::SURVIVAL) || player_ == nullptr) break;
        const engine::Vector3 shooterPos = player_->transform()->position();
        if (glm::distance(pos, shooterPos) >= radius) break;
        engine::Ref<PlayerCtl> target(player_);
        reach(*player_, shooterPos);
        calls.Schedule(delayTo(shooterPos), [target, pos] {
          ScopedEventCause cause(EventCause::Blast(pos));
          if (PlayerCtl* shooter = target.Get()) shooter->EnableBlowUpCrash(pos);
        });
        break;
      }
      case ObjType::Enenmy:
      case ObjType::Glass: {
        auto* item = dynamic_cast<CrashItem*>(obj);
        if (item == nullptr) break;
        if (item->IsDie) {
          item->CheckCrashItemMove(pos, radius);
        } else {
          engine::Ref<CrashItem> target(item);
          reach(*item, objPos);
          calls.Schedule(delayTo(objPos), [target, pos] {
            ScopedEventCause cause(EventCause::Blast(pos));
            if (CrashItem* crash = target.Get()) crash->EnableBlowUpCrash(pos);
          });
        }
        break;
      }
      case ObjType::Bomb: {
        auto* bomb = dynamic_cast<Bomb*>(obj);
        if (bomb == nullptr || bomb->IsDie) break;
        engine::Ref<Bomb> target(bomb);
        reach(*bomb, objPos);
        calls.Schedule(delayTo(objPos), [target, pos] {
          ScopedEventCause cause(EventCause::Blast(pos));
          if (Bomb* chained = target.Get()) chained->BlowUp();
        });
        break;
      }
      case ObjType::SolidBox: {
        auto* box = dynamic_cast<SolidBox*>(obj);
        if (box == nullptr) break;
        engine::Ref<SolidBox> target(box);
        reach(*box, objPos);
        calls.Schedule(delayTo(objPos), [target, pos, radius, force] {
          if (SolidBox* pushed = target.Get()) pushed->BlowedUp(pos, radius, force);
        });
        break;
      }
      case ObjType::Trolley: {
        auto* trolley = dynamic_cast<Trolley*>(obj);
        if (trolley == nullptr) break;
        engine::Ref<Trolley> target(trolley);
        reach(*trolley, objPos);
        calls.Schedule(delayTo(objPos), [target, pos, force] {
          if (Trolley* pushed = target.Get()) pushed->BlowedUp(force, pos);
        });
        break;
      }
      case ObjType::Toy: {
        auto* toy = dynamic_cast<ToyRoot*>(obj);
        if (toy == nullptr) break;
        engine::Ref<ToyRoot> target(toy);
        reach(*toy, objPos);
        calls.Schedule(delayTo(objPos), [target, pos] {
          ScopedEventCause cause(EventCause::Blast(pos));
          if (ToyRoot* played = target.Get()) played->EnableToy();
        });
        break;
      }
      default:
        break;
    }
  }
  Events().Blast(pos, radius, std::span<const BlastReach>(reached.data(), reachedCount));
}

}  // namespace ricochet
