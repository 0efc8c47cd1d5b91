/*
 * Builds a Bullet hinge about a chosen local axis, with optional angle limits. Setters store the
 * value and mark the joint dirty; angles are degrees outside and radians inside Bullet.
 */
#include "engine/physics/hinge_joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/component_registry.h"
#include "engine/physics/bullet_convert.h"

namespace engine {

REGISTER_COMPONENT(HingeJoint);

void HingeJoint::SetAxis(const Vector3& axis) {
  axis_ = axis;
  MarkDirty();
}

void HingeJoint::SetUseLimits(bool use) {
  useLimits_ = use;
  MarkDirty();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
  limits_ = limits;
  MarkDirty();
}

float HingeJoint::angle() const {
  // The cast relies on CreateConstraint making only btHingeConstraint objects; change both
  // together.
  auto* hinge = static_cast<btHingeConstraint*>(constraint());
  return hinge != nullptr ? glm::degrees(hinge->getHingeAngle()) : 0.0f;
}

void HingeJoint::Fields(FieldVisitor& v) {
  Joint::Fields(v);
  v.Field("axis", axis_);
  v.Field("useLimits", useLimits_);
  v.Record("limits", limits_);
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const Vector3& anchorInA,
                                                                const Vector3& anchorInB, const Quaternion& aToB) {
  Vector3 axis = Normalized(axis_);
  // A zero axis gives no direction to rotate onto, so X is used.
  if (axis == Vector3(0.0f)) axis = vec3::right;
  // Bullet turns a hinge about the Z axis of its frames.
  Quaternion zToAxis = glm::rotation(Vector3(0.0f, 0.0f, 1.0f), axis);
  btTransform frameA = ToBt(anchorInA, zToAxis);
  // zToAxis applies first, then aToB carries the result into b's space, so both frames share one
  // hinge line. For axis X, zToAxis is a 90 degree turn about Y.
  btTransform frameB = ToBt(anchorInB, aToB * zToAxis);
  auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB, false);
  // Without this call Bullet leaves the hinge free to turn.
  if (useLimits_) hinge->setLimit(glm::radians(limits_.min), glm::radians(limits_.max));
  return hinge;
}

}  // namespace engine
