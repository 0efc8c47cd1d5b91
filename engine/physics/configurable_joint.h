#pragma once
// A joint with each of the six motions locked, limited or free. Linear limits are a
// distance from the anchor; angular limits are degrees about the joint's local X, Y and
// Z axes (this object's axes at the anchor). The default limits for a limited angular
// motion are our own: X from -30 to 30 degrees, Y and Z 30 degrees either way, which
// lets chains such as ropes swing and bend without folding up.
#include "engine/physics/joint.h"

namespace engine {

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

class ConfigurableJoint : public Joint {
 public:
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  float linearLimit = 0.0f;
  float lowAngularXLimit = -30.0f;
  float highAngularXLimit = 30.0f;
  float angularYLimit = 30.0f;
  float angularZLimit = 30.0f;

  // Locks the three linear motions and limits the three angular ones (the rope's joint).
  void LockLinearLimitAngular();
  // Call after changing the public settings of a built joint.
  void ApplySettings() { Rebuild(); }

  void Fields(FieldVisitor& v) override;

 protected:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const Vector3& anchorInA,
                                                      const Vector3& anchorInB, const Quaternion& aToB) override;
};

}  // namespace engine
