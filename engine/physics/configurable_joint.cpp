/*
 * Maps six per-axis motion settings onto Bullet's six-degree spring constraint. Range turns each
 * setting into a lower and upper bound, and CreateConstraint passes these on, linear first, then
 * angular in radians. The settings are public fields, so changing one has no effect on a built
 * joint until it is rebuilt.
 */
#include "engine/physics/configurable_joint.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "engine/core/component_registry.h"
#include "engine/physics/bullet_convert.h"

namespace engine {

REGISTER_COMPONENT(ConfigurableJoint);

void ConfigurableJoint::LockLinearLimitAngular() {
  xMotion = yMotion = zMotion = ConfigurableJointMotion::Locked;
  angularXMotion = angularYMotion = angularZMotion = ConfigurableJointMotion::Limited;
  // The fields were written directly, so a joint already built needs this to pick them up.
  Rebuild();
}

void ConfigurableJoint::Fields(FieldVisitor& v) {
  Joint::Fields(v);
  v.Enum("xMotion", xMotion);
  v.Enum("yMotion", yMotion);
  v.Enum("zMotion", zMotion);
  v.Enum("angularXMotion", angularXMotion);
  v.Enum("angularYMotion", angularYMotion);
  v.Enum("angularZMotion", angularZMotion);
  v.Field("linearLimit", linearLimit);
  v.Field("lowAngularXLimit", lowAngularXLimit);
  v.Field("highAngularXLimit", highAngularXLimit);
  v.Field("angularYLimit", angularYLimit);
  v.Field("angularZLimit", angularZLimit);
}

namespace {

// Bullet reads a lower limit above the upper one as "free".
void Range(ConfigurableJointMotion motion, float low, float high, float& outLow, float& outHigh) {
  // Locked pins both bounds to zero. Limited sorts its bounds, so swapped values still form a
  // valid range and are not read as free. Free returns 1 and -1, the inverted pair.
  switch (motion) {
    case ConfigurableJointMotion::Locked: outLow = outHigh = 0.0f; break;
    case ConfigurableJointMotion::Limited: outLow = std::min(low, high), outHigh = std::max(low, high); break;
    case ConfigurableJointMotion::Free: outLow = 1.0f, outHigh = -1.0f; break;
  }
}

}  // namespace

std::unique_ptr<btTypedConstraint> ConfigurableJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                       const Vector3& anchorInA, const Vector3& anchorInB,
                                                                       const Quaternion& aToB) {
  // Frame A is unrotated, so the limits apply along this object's own axes; aToB expresses those
  // same axes in b's space.
  btTransform frameA = ToBt(anchorInA, IdentityRotation());
  btTransform frameB = ToBt(anchorInB, aToB);
  auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  // The sign is dropped: 2 and -2 both allow -2 to 2. At the default of 0, a limited linear motion
  // is held as firmly as a locked one.
  float limit = std::abs(linearLimit);
  Range(xMotion, -limit, limit, lo[0], hi[0]);
  Range(yMotion, -limit, limit, lo[1], hi[1]);
  Range(zMotion, -limit, limit, lo[2], hi[2]);
  joint->setLinearLowerLimit(btVector3(lo[0], lo[1], lo[2]));
  joint->setLinearUpperLimit(btVector3(hi[0], hi[1], hi[2]));
  float y = std::abs(angularYLimit), z = std::abs(angularZLimit);
  // The arrays are reused; each Range call overwrites its slot, so no linear bound leaks into the
  // angular ones. X takes separate low and high angles, while Y and Z are symmetric: 30 gives
  // about -0.524 to 0.524 radians.
  Range(angularXMotion, glm::radians(lowAngularXLimit), glm::radians(highAngularXLimit), lo[0], hi[0]);
  Range(angularYMotion, glm::radians(-y), glm::radians(y), lo[1], hi[1]);
  Range(angularZMotion, glm::radians(-z), glm::radians(z), lo[2], hi[2]);
  joint->setAngularLowerLimit(btVector3(lo[0], lo[1], lo[2]));
  joint->setAngularUpperLimit(btVector3(hi[0], hi[1], hi[2]));
  return joint;
}

}  // namespace engine
