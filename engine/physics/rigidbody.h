#pragma once
// A simulated body. Its colliders are those on its object and on children without a
// body of their own. Dynamic bodies are moved by the world and written back to their
// transform after each step; kinematic bodies follow their transform (moved by game
// code or tweens) and push dynamic ones. Setting position or rotation teleports.
// Without a PhysicsWorld module (pure-logic tests) the values are kept and nothing moves.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace engine {

class Collider;
class Joint;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear and angular drag: each step the velocity is multiplied by
  // 1 / (1 + drag * dt), the formula the prefabs' drag values are tuned for.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool gravity);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode collisionDetectionMode() const { return detectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  // Radians per second, world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);

  // The body's pose; setting either teleports the body and its transform at once.
  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  // For kinematic bodies: move there during the next step (pushing what is in the way).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  Vector3 worldCenterOfMass() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // A blast at `explosionPosition`: the push falls linearly from `explosionForce` at the
  // centre to zero at `explosionRadius` (radius 0: full force at any distance), acts at
  // the body's closest point, along the direction from the centre, which is first moved
  // down by `upwardsModifier` so the blast lifts the body.
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // Puts a dynamic body to sleep: it stays where it is, still, until something awake
  // touches it or it is pushed. A body not yet filed in the world (just switched on, or
  // its shape still to be rebuilt) is filed asleep.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // The body's colliders (own and children's), as the world last assembled them.
  const std::vector<Collider*>& attachedColliders() const { return colliders_; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class Joint;
  PhysicsWorld* World() const;
  Vector3 VelocityChangeOf(const Vector3& force, ForceMode mode) const;
  void ApplyMassProperties();
  void ApplyDamping();
  void ApplyConstraints();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
  // Held here while no world body takes them (no module, not yet in the world, or
  // kinematic); `velocityPending_` says they are still to be given to the world body.
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  bool velocityPending_ = false;
  bool sleepPending_ = false;  // to be filed asleep (Sleep before the world took the body)

  // ---- physics world bookkeeping ----
  PhysicsWorld* world_ = nullptr;
  int worldIndex_ = -1;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  btCollisionShape* activeShape_ = nullptr;  // a lone collider's shape, or the compound
  std::vector<Collider*> colliders_;          // in compound child order
  std::vector<Joint*> joints_;                // joints attached to or connected to this body
  bool inWorld_ = false;
  bool idleListed_ = false;  // in the world's list of what left it
  bool structureDirty_ = true;
  bool queued_ = false;  // in the world's list of bodies to rebuild
  uint64_t poseSeen_ = 0;
  int layerSeen_ = 0;
  int depth_ = 0;  // parents above it: parents are written back first
  Vector3 velocityBeforeStep_{0.0f};
  bool awakeBeforeStep_ = false;  // a body that falls asleep in a step still writes that step's pose
  bool hasMoveTarget_ = false;
  bool moveWritePending_ = false;  // a kinematic move to write to the transform after the step
  Vector3 movePosition_{0.0f};
  Quaternion moveRotation_ = IdentityRotation();
};

}  // namespace engine
