#pragma once
// The physics module: one Bullet dynamics world per engine. Each fixed step of the
// engine's loop (after FixedUpdate) it
//   1. brings pending changes in: colliders and bodies switched on or off, rebuilt
//      shapes, joints; moved transforms (teleports, kinematic bodies, static colliders)
//   2. steps Bullet exactly once by the fixed step
//   3. writes dynamic bodies back to their transforms
//   4. sends OnCollisionEnter and OnTriggerEnter/Exit to the objects involved
// The game adds it at start-up: engine.AddModule(std::make_unique<PhysicsWorld>(
// PhysicsSettings::Load())). Components find it through Engine::Current().
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/raycast_hit.h"

class btCollisionShape;
class btDiscreteDynamicsWorld;
class btTransform;

namespace engine {

class Collider;
class Rigidbody;
class Joint;

class PhysicsWorld : public EngineModule {
 public:
  explicit PhysicsWorld(PhysicsSettings settings = {});
  ~PhysicsWorld() override;

  // The world of the current engine, or null.
  static PhysicsWorld* Current();

  void OnFixedStep(float dt) override;
  // One step of `dt` seconds (what OnFixedStep does).
  void Step(float dt);

  Vector3 gravity() const { return settings_.gravity; }
  void SetGravity(const Vector3& gravity);
  const LayerCollisionMatrix& layerMatrix() const { return settings_.matrix; }
  void SetLayerCollision(int layerA, int layerB, bool collides);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // Pending changes and moved transforms into Bullet (done before steps and queries).
  void SyncTransforms();

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers, RaycastHit* results, int capacity);
  int OverlapSphereNonAlloc(const Vector3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers,
                            Collider** results, int capacity);

  // Counts of what is in the Bullet world now (after SyncTransforms).
  int bodyCount() const;
  // The dynamic bodies on the layers of `layerMask` that are awake or about to change:
  // each with its speed (the larger of its speed in metres and in radians per second)
  // and whether something waits to act on it at the next step (a force or torque added
  // since the last step, a velocity or a switch on not yet given to Bullet). Sleeping
  // bodies are left out: only a push or a blast wakes them.
  struct AwakeBody {
    const Rigidbody* body;
    float speed;
    bool pending;
  };
  void AwakeBodies(uint32_t layerMask, std::vector<AwakeBody>& out) const;
  int staticObjectCount() const;
  int jointCount() const;
  int64_t stepCount() const { return stepCount_; }
  btDiscreteDynamicsWorld& bulletWorld();

  // ---- starting a scene's simulation again (the level solver's tries) ----
  // Makes Bullet's world anew with what is filed now, put in as a new world would have
  // it (colliders in list order, then bodies, then joints), then steps it `steps` times,
  // so that its broadphase tree, pair cache, contact manifolds and solver caches hold no
  // trace of what was simulated since; `steps` is the number of steps the world had run
  // when it last held only these objects (stepCount()). Our touching pairs stay.
  void RestartSimulation(int64_t steps);
  // Takes everything out of Bullet's world at once, as RestartSimulation does anyway:
  // called before a scene's objects leave for a restart, it spares each of them its way
  // out of Bullet (a search of every pair, a tree removal). What stays filed goes back in
  // at the next sync or query, or with RestartSimulation.
  void EmptyBulletWorldBeforeRestart();
  // Bodies and colliders of objects that are switched off (pooled) let go of their Bullet
  // objects, which are made new when they come back: a body filed again then starts
  // without what Bullet kept of its last life (sleep timer, inertia, interpolation).
  void ForgetIdleBulletObjects();

  // ---- called by the components ----
  void AddCollider(Collider* collider);
  void RemoveCollider(Collider* collider);
  void AddBody(Rigidbody* body);
  void RemoveBody(Rigidbody* body);
  void AddJoint(Joint* joint);
  void RemoveJoint(Joint* joint);
  // A collider's shape or trigger flag changed, or a body's make-up may have.
  void MarkColliderDirty(Collider* collider);
  void MarkBodyDirty(Rigidbody* body);
  void MarkJointDirty(Joint* joint);
  // Re-files a body with the broadphase (its kinematic flag or layer changed).
  void RefilterBody(Rigidbody* body);
  // A body was given a MovePosition/MoveRotation target for the next sync.
  void NoteMoveTarget();

 private:
  struct Impl;

  // The steps of SyncTransforms: changed colliders filed, changed bodies assembled,
  // waiting joints built, then moved transforms handed to Bullet.
  void FileDirtyColliders();
  void FileCollider(Collider* collider);
  void AssembleDirtyBodies();
  void AssembleBody(Rigidbody* body);
  btCollisionShape* BuildBodyShape(Rigidbody* body, const btTransform& bodyPose);
  void SetMotionThreshold(Rigidbody* body, const btCollisionShape* shape);
  void BuildPendingJoints();
  bool BuildJoint(Joint* joint);
  void PushBodyPose(Rigidbody* body);
  void PushColliderPose(Collider* collider);

  // The steps of Step after Bullet's: bodies written back, touching pairs found, enter and
  // exit events queued, then delivered.
  void WriteBackBodies();
  void CollectTouchingPairs();
  void QueueContactEvents();
  void DeliverContactEvents();
  // Takes a collider, body or joint out of its world list (the last one fills its slot)
  // and forgets its world.
  template <typename T>
  static void Unlist(std::vector<T*>& list, T* item);
  // Lists a body or collider that left the world for ForgetIdleBulletObjects.
  template <typename T>
  void NoteIdle(std::vector<Ref<T>>& idle, size_t& pruned, T* item);

  PhysicsSettings settings_;
  bool queriesHitTriggers_ = true;
  int64_t stepCount_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
