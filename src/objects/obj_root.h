#pragma once
// The base of every object placed in a level: initialised once when it first becomes
// active, reset from its placement record for each level, recycled (deactivated) into
// its pool when the level is left, set off by triggers, and reporting its death to
// whoever listens. Kinds that can be aimed at carry an outline the shooter switches on.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "defs/game_types.h"
#include "level/level_item_info.h"
#include "util/game_events.h"

namespace engine {
struct Collision;
class Outline;
struct OutlineProfile;
class Rigidbody;
class Collider;
class GameObject;
}  // namespace engine

namespace ricochet {

class GameFlow;

// Loose props that bullets push (boxes, hinged objects, trolleys).
class RigidBodyInterface {
 public:
  virtual ~RigidBodyInterface() = default;
  // A push at hitPos along hitNormal (bullets pass the reversed surface normal).
  virtual void HitBox(const engine::Vector3& hitPos, const engine::Vector3& hitNormal, float force) = 0;
  virtual void InitRigidbody() = 0;
  virtual void EnableRigidbody() = 0;
  virtual void DisableRigidbody() = 0;
};

class ObjRoot : public engine::Component {
 public:
  ObjType objType = ObjType::Surroundings;  // set by each kind's Init; configured for others
  engine::Ref<engine::Rigidbody> rigidbody;  // the object's own body, or none
  int id = 0;                               // link id from the record (bombs, boxes …)
  MAT_TYPE matType = MAT_TYPE::SAND;        // surface for impact sounds and effects
  const LevelItemInfo* itemInfo = nullptr;  // record of the last reset
  engine::Ref<engine::Outline> highlighter;  // the aim outline, attached at start
  std::vector<std::function<void()>> onDie; // death callbacks, cleared by each reset

  // The game flow, or null when there is none. Looked up on every call rather than
  // cached: pooled objects outlive a game flow that a newer one replaces.
  GameFlow* gameManager() const;
  // Only two impact effects exist: metal sparks and sand dust.
  MAT_TYPE bulletEffectType() const { return matType == MAT_TYPE::METAL ? MAT_TYPE::METAL : MAT_TYPE::SAND; }
  template <typename T>
  const T* GetItemInfo() const {
    return dynamic_cast<const T*>(itemInfo);
  }

  void Fields(engine::FieldVisitor& v) override;

  // Init, then the outline for the kinds that can be aimed at.
  void Start() override;
  virtual void Init() {}
  // Activate, take the record's pose and scale, clear the death callbacks.
  virtual void Reset(const LevelItemInfo& info);
  // Deactivate before going back into the pool.
  virtual void Recycle();
  // A linked trigger fired.
  virtual void EnableTrigger() {}
  // Run the death callbacks in the order added.
  virtual void OnDie();

  void AddOnDieListener(std::function<void()> callback) { onDie.push_back(std::move(callback)); }

  // How the event trace and the pictures name the object: its kind ("wall", "enemy" …) and
  // its record's name ("WallA"; the object's own name when it was not placed from one).
  virtual std::string_view KindName() const;
  std::string_view EventName() const;
  // A hard knock's cause for the trace: what struck (the other side of the contact).
  static EventCause ImpactCause(const engine::Collision& collision);

  // Whether a kind gets an outline highlight.
  static bool IsHighlightedKind(ObjType type);
  // The game's two outline profiles: the light one for enemies, the full one otherwise.
  static engine::OutlineProfile HighlightProfile(ObjType type);
  // The ObjRoot on the root of a collider's object (how hits and contacts find kinds).
  static ObjRoot* RootObjOf(engine::Collider* collider);

 protected:
  // The object's own rigid body, looked up when not yet known.
  engine::Rigidbody* OwnRigidbody();
  // Attach the outline effect; CrashItem outlines its whole mesh instead of itself.
  virtual void AttachHighlighter();
};

}  // namespace ricochet
