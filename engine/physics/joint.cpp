/*
 * Holds a joint's settings and keeps it listed with a PhysicsWorld, which does the actual
 * building. Each setter stores its value and then calls MarkDirty, so the constraint changes at
 * the world's next SyncTransforms and not inside the setter. Enabling lists the joint; disabling,
 * destroying and the destructor take it out.
 */
#include "engine/physics/joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
  // RemoveJoint clears world_, so this does nothing once OnDisable or OnDestroy has run.
  if (world_ != nullptr) world_->RemoveJoint(this);
}

Rigidbody* Joint::connectedBody() const { return connectedBody_.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  MarkDirty();
}

void Joint::SetAnchor(const Vector3& anchor) {
  anchor_ = anchor;
  MarkDirty();
}

void Joint::SetConnectedAnchor(const Vector3& anchor) {
  connectedAnchor_ = anchor;
  MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigure_ = automatic;
  MarkDirty();
}

void Joint::Rebuild() { MarkDirty(); }

Rigidbody* Joint::body() const { return gameObject() != nullptr ? gameObject()->GetComponent<Rigidbody>() : nullptr; }

void Joint::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v.Field("connectedBody", connectedBody_);
  v.Field("anchor", anchor_);
  v.Field("connectedAnchor", connectedAnchor_);
  v.Field("autoConfigureConnectedAnchor", autoConfigure_);
  // Reading fills the fields directly, past the setters.
  if (v.IsReading()) MarkDirty();
}

void Joint::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddJoint(this);
}

void Joint::OnDisable() {
  if (world_ != nullptr) world_->RemoveJoint(this);
}

void Joint::OnDestroy() {
  if (world_ != nullptr) world_->RemoveJoint(this);
}

void Joint::MarkDirty() {
  dirty_ = true;
  // Before AddJoint there is no world to tell; AddJoint marks the joint itself.
  if (world_ != nullptr) world_->MarkJointDirty(this);
}

}  // namespace engine
