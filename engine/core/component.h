#pragma once
// The base of everything attached to a GameObject. One lifecycle, run by the engine:
//   Awake       once, when the object is first active in the hierarchy
//   OnEnable    each time the component becomes active and enabled
//   Start       once, just before its first FixedUpdate or Update while active and enabled
//   FixedUpdate each fixed step; Update and LateUpdate each frame
//   OnDisable   each time it stops being active and enabled
//   OnDestroy   once, when destroyed, for components that woke
// Ticking costs next to nothing for components that do not override a tick hook: the
// base hook marks the component the first time it runs, and the world's pass for that
// hook skips marked components without calling them. The component stays in the tick
// list, which the other hooks' passes share.
#include <cstdint>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  // The registered type name ("Rigidbody", "EnemyCtl"); empty for unregistered types.
  std::string_view TypeName() const;

  // Configured fields, read from and written to prefab files (see field_visitor.h).
  virtual void Fields(FieldVisitor& visitor) {}

  // Routines run until they finish, or until the object is deactivated or destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { skipTicks_ |= kTickFixed; }
  virtual void Update() { skipTicks_ |= kTickUpdate; }
  virtual void LateUpdate() { skipTicks_ |= kTickLate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics messages (sent by the physics module to every component of the object).
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}

  // The component being copied from, while a copy is made (Instantiate of a live
  // object); lets a component carry over state that is not a configured field.
  virtual void CopyStateFrom(const Component& original) {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;
  static constexpr uint8_t kTickFixed = 1, kTickUpdate = 2, kTickLate = 4;

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, kept here: asked for on every frame path
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool live_ = false;      // OnEnable ran and OnDisable has not
  bool destroyed_ = false; // OnDestroy ran
  uint8_t skipTicks_ = 0;
  int32_t liveIndex_ = -1;  // slot in the world's list of live components
  int32_t tickIndex_[3] = {-1, -1, -1};  // slot in each of the world's tick lists, by tick
  // Entries in the world's list of components waiting for Start, and the slot of the
  // latest: a component destroyed before it started leaves that list without a search.
  uint8_t startEntries_ = 0;
  int32_t startIndex_ = -1;
  // Entries the routine scheduler holds for this owner: none, and stopping its routines
  // (every time it is switched off) looks at nothing.
  uint32_t routineEntries_ = 0;
};

}  // namespace engine
