/*
 * Holds a body's mass, drag, velocity and constraints, and passes them on to a Bullet rigid body
 * when there is one. Three states are tested separately: world_ (known to a physics world), body_
 * (a Bullet body exists) and inWorld_ (that body is being simulated). Outside the simulation,
 * velocities wait in velocity_ and angularVelocity_ under one shared flag, velocityPending_, and
 * sleep waits in sleepPending_. Inside it, velocity reads and writes of a dynamic body go straight
 * to Bullet. MovePosition and MoveRotation likewise share hasMoveTarget_, and the world is told
 * that a target waits.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

REGISTER_COMPONENT(Rigidbody);

namespace {

// Drag as "v *= 1 / (1 + drag * dt)" each step, turned into Bullet's damping, which
// Bullet applies as "v *= (1 - damping) ^ dt".
float DragToDamping(float drag) {
  if (drag <= 0.0f) return 0.0f;
  float dt = Engine::HasCurrent() ? Time::fixedDeltaTime() : 0.02f;
  if (dt <= 0.0f) dt = 0.02f;
  // With drag 1 and dt 0.02, perStep is 1 / 1.02 = 0.980; raised to the power 50 it is about
  // 0.372, so the damping is about 0.628. Bullet's (1 - 0.628) ^ 0.02 then gives 0.980 per step
  // again. The result fits only the dt it was computed with.
  float perStep = 1.0f / (1.0f + drag * dt);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_ != nullptr) world_->RemoveBody(this);
}

PhysicsWorld* Rigidbody::World() const { return world_; }

void Rigidbody::SetMass(float mass) {
  // The floor keeps the divisions by mass_ finite and keeps a dynamic body from getting mass 0,
  // which Bullet takes to mean immovable.
  mass_ = std::max(mass, 1e-7f);
  ApplyMassProperties();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  ApplyDamping();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  // A kinematic body has no velocity of its own; one set while kinematic is kept and
  // given to the body when it turns dynamic (launching: velocity first, then let go).
  if (kinematic) {
    velocity_ = angularVelocity_ = Vector3(0.0f);
    velocityPending_ = false;
    sleepPending_ = false;
  }
  isKinematic_ = kinematic;
  if (world_ != nullptr && inWorld_) world_->RefilterBody(this);
}

void Rigidbody::SetUseGravity(bool gravity) {
  if (gravity == useGravity_) return;
  useGravity_ = gravity;
  // Gravity is set up along with the mass, and that call also wakes a body in the world, so a
  // sleeping one starts to fall when gravity comes on.
  ApplyMassProperties();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  ApplyConstraints();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  detectionMode_ = mode;
  if (world_ != nullptr) world_->MarkBodyDirty(this);
}

Vector3 Rigidbody::velocity() const {
  // A simulated dynamic body is read from Bullet. One outside the world still answers from its
  // Bullet body until a velocity is set, after which the stored value counts.
  if (body_ != nullptr && inWorld_ && !isKinematic_) return FromBt(body_->getLinearVelocity());
  if (!velocityPending_ && body_ != nullptr && !isKinematic_) return FromBt(body_->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (body_ != nullptr && inWorld_ && !isKinematic_) {
    body_->setLinearVelocity(ToBt(velocity));
    // Setting a velocity does not wake a Bullet body, and a sleeping one is not moved. Zero is
    // left out so that stopping a body does not wake it.
    if (velocity != Vector3(0.0f)) body_->activate(true);
    return;
  }
  // The pending flag covers both velocities, so the first set also saves the other one. This must
  // come before the flag is raised, because angularVelocity() would then return the stale stored
  // value.
  if (!velocityPending_) angularVelocity_ = angularVelocity();
  velocity_ = velocity;
  velocityPending_ = true;
  // The later call wins over a waiting Sleep(), except that a zero velocity leaves the sleep in
  // place.
  if (velocity != Vector3(0.0f)) sleepPending_ = false;
}

Vector3 Rigidbody::angularVelocity() const {
  if (body_ != nullptr && inWorld_ && !isKinematic_) return FromBt(body_->getAngularVelocity());
  if (!velocityPending_ && body_ != nullptr && !isKinematic_) return FromBt(body_->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (body_ != nullptr && inWorld_ && !isKinematic_) {
    body_->setAngularVelocity(ToBt(velocity));
    if (velocity != Vector3(0.0f)) body_->activate(true);
    return;
  }
  if (!velocityPending_) velocity_ = this->velocity();
  angularVelocity_ = velocity;
  velocityPending_ = true;
  if (velocity != Vector3(0.0f)) sleepPending_ = false;
}

// The world's pose, unless the transform was moved since the world last saw it.
Vector3 Rigidbody::position() const {
  if (body_ != nullptr && inWorld_ && transform()->poseVersion() == poseSeen_) {
    return FromBt(body_->getWorldTransform().getOrigin());
  }
  return transform()->position();
}

Quaternion Rigidbody::rotation() const {
  if (body_ != nullptr && inWorld_ && transform()->poseVersion() == poseSeen_) {
    return FromBt(body_->getWorldTransform().getRotation());
  }
  return transform()->rotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
  // Placing the body drops the whole waiting target, including a rotation given by MoveRotation.
  hasMoveTarget_ = false;
  transform()->SetPosition(position);
  // The world sees the new pose at its next sync (before any step or query).
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  hasMoveTarget_ = false;
  transform()->SetRotation(rotation);
}

void Rigidbody::MovePosition(const Vector3& position) {
  // The first move call fills the other half of the target with the current pose. A MoveRotation
  // that follows finds the flag set and leaves this position alone.
  if (!hasMoveTarget_) moveRotation_ = rotation();
  movePosition_ = position;
  hasMoveTarget_ = true;
  if (world_ != nullptr) world_->NoteMoveTarget();
  if (world_ == nullptr) transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!hasMoveTarget_) movePosition_ = position();
  moveRotation_ = rotation;
  hasMoveTarget_ = true;
  if (world_ != nullptr) world_->NoteMoveTarget();
  if (world_ == nullptr) transform()->SetRotation(rotation);
}

// The body's origin serves as its centre of mass, wherever its colliders lie.
Vector3 Rigidbody::worldCenterOfMass() const { return position(); }

// A body that is not in the world yet (just activated from a pool) keeps what it is
// given as a velocity change for its first step, as a force given before that step would.
Vector3 Rigidbody::VelocityChangeOf(const Vector3& force, ForceMode mode) const {
  float dt = Engine::HasCurrent() ? Time::fixedDeltaTime() : 0.02f;
  // For mass 2, dt 0.02 and a force of 10, the change in speed is 0.1 for Force, 0.2 for
  // Acceleration, 5 for Impulse and 10 for VelocityChange.
  switch (mode) {
    case ForceMode::Force: return force * (dt / mass_);
    case ForceMode::Acceleration: return force * dt;
    case ForceMode::Impulse: return force / mass_;
    case ForceMode::VelocityChange: return force;
  }
  return Vector3(0.0f);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_ || world_ == nullptr) return;
  if (body_ == nullptr || !inWorld_) {
    // Reading through velocity() makes repeated pushes add up before the first step.
    SetVelocity(velocity() + VelocityChangeOf(force, mode));
    return;
  }
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Bullet divides by the mass, so the modes that ignore mass multiply by it first: a
    // VelocityChange of 3 on mass 4 is an impulse of 12. Forces gather until the next step, while
    // impulses change the velocity at once.
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
  }
  body_->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (body_ == nullptr || !inWorld_ || isKinematic_) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    // Inverting the inverse inertia tensor gives the inertia in world axes, which turns a wanted
    // angular acceleration into the torque that causes it.
    case ForceMode::Acceleration: body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body_->applyTorqueImpulse(body_->getInvInertiaTensorWorld().inverse() * t); break;
  }
  body_->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (isKinematic_ || world_ == nullptr) return;
  if (body_ == nullptr || !inWorld_) {
    AddForce(force, mode);  // not yet in the world: the push counts, the spin it would add does not
    return;
  }
  btVector3 f = ToBt(force);
  // Bullet expects the point of attack relative to the centre of mass, in world axes, not as a
  // world position.
  btVector3 arm = ToBt(position) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body_->applyForce(f, arm); break;
    case ForceMode::Acceleration: body_->applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: body_->applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: body_->applyImpulse(f * mass_, arm); break;
  }
  body_->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (isKinematic_ || world_ == nullptr) return;
  // Only the direction is measured from the lowered centre; the distance still uses the real
  // explosion point. A positive modifier therefore tilts the push upwards without weakening it.
  Vector3 centre = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
  Vector3 closest = position();
  if (body_ != nullptr && inWorld_) {
    btVector3 lo, hi;
    body_->getAabb(lo, hi);
    // This is the nearest point of the bounding box. An explosion inside the box gives distance 0
    // and so the full force.
    closest = glm::clamp(explosionPosition, FromBt(lo), FromBt(hi));
  }
  float distance = glm::length(closest - explosionPosition);
  float scale = 1.0f;
  if (explosionRadius > 0.0f) {
    if (distance >= explosionRadius) return;
    // The force falls off linearly: 100 at distance 2 with radius 5 becomes 60. A radius of zero
    // or less means no falloff and no limit of range.
    scale = 1.0f - distance / explosionRadius;
  }
  Vector3 direction = closest - centre;
  // Inside the box with no upwards modifier, the closest point is the centre itself and the
  // direction has no length to normalize. The body's position is tried next, then straight up.
  if (glm::dot(direction, direction) < 1e-12f) direction = position() - centre;
  if (glm::dot(direction, direction) < 1e-12f) direction = vec3::up;
  AddForceAtPosition(glm::normalize(direction) * (explosionForce * scale), closest, mode);
}

void Rigidbody::Sleep() {
  if (isKinematic_) return;
  if (body_ == nullptr || !inWorld_ || queued_) {
    // Filing it wakes it; the world files it asleep instead, still.
    sleepPending_ = true;
    velocity_ = angularVelocity_ = Vector3(0.0f);
    // Marking the zeros as pending makes them replace the velocity the Bullet body may still hold.
    velocityPending_ = true;
    return;
  }
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
  body_->setDeactivationTime(0.0f);
}

void Rigidbody::WakeUp() {
  sleepPending_ = false;
  if (body_ != nullptr && inWorld_ && !isKinematic_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
  if (body_ == nullptr || !inWorld_ || isKinematic_) return false;
  return body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v.Field("mass", mass_);
  v.Field("drag", drag_);
  v.Field("angularDrag", angularDrag_);
  v.Field("isKinematic", isKinematic_);
  v.Field("useGravity", useGravity_);
  v.Enum("constraints", constraints_);
  v.Enum("collisionDetectionMode", detectionMode_);
  if (v.IsReading()) {
    // Reading writes the members directly, past the setters, so the mass floor is applied again
    // here. A negative drag needs no such step, since DragToDamping turns it into zero damping.
    mass_ = std::max(mass_, 1e-7f);
    if (world_ != nullptr) world_->MarkBodyDirty(this);
  }
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(this);
}

void Rigidbody::OnDisable() {
  if (world_ != nullptr) world_->RemoveBody(this);
}

void Rigidbody::OnDestroy() {
  if (world_ != nullptr) world_->RemoveBody(this);
}

void Rigidbody::ApplyMassProperties() {
  if (body_ == nullptr) return;
  btCollisionShape* shape = body_->getCollisionShape();
  if (isKinematic_) {
    // This comes before the flags because setMassProps with mass 0 marks the body static, and the
    // next statement clears that mark.
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
    // A kinematic body is moved by us, never by the solver; it is not static.
    body_->setCollisionFlags((body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    btVector3 inertia(0, 0, 0);
    bool hasVolume = !colliders_.empty() && shape != nullptr && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE;
    if (hasVolume) {
      shape->calculateLocalInertia(mass_, inertia);
    } else {
      // Without a volume there is no shape to derive inertia from. A tenth of the mass on each
      // axis, as for a solid sphere of radius 0.5, still lets torques turn the body.
      inertia = btVector3(mass_, mass_, mass_) * 0.1f;
    }
    body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(mass_, inertia);
  }
  if (useGravity_ && !isKinematic_) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // This must follow setMassProps, since Bullet turns the acceleration into a force with the
    // mass it has at that moment.
    body_->setGravity(ToBt(world_ != nullptr ? world_->gravity() : Vector3(0.0f, -9.81f, 0.0f)));
  } else {
    // Zero gravity alone would not last: without this flag Bullet's world gives the body its own
    // gravity when the body is added or the world's gravity is set.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
  // setMassProps changes only the local inertia; this refreshes the world-space tensor that
  // AddTorque reads.
  body_->updateInertiaTensor();
  if (inWorld_) body_->activate(true);
}

void Rigidbody::ApplyDamping() {
  if (body_ != nullptr) body_->setDamping(DragToDamping(drag_), DragToDamping(angularDrag_));
}

void Rigidbody::ApplyConstraints() {
  if (body_ == nullptr) return;
  // Bullet multiplies by these factors per axis, so 0 blocks an axis and 1 leaves it free:
  // freezing only position Y gives (1, 0, 1).
  auto keep = [this](RigidbodyConstraints flag) { return HasConstraint(constraints_, flag) ? 0.0f : 1.0f; };
  body_->setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX), keep(RigidbodyConstraints::FreezePositionY),
                                   keep(RigidbodyConstraints::FreezePositionZ)));
  body_->setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX), keep(RigidbodyConstraints::FreezeRotationY),
                                    keep(RigidbodyConstraints::FreezeRotationZ)));
}

}  // namespace engine
