#pragma once
// Turns about `axis` (this object's local space) through the anchor; optionally limited
// to [min, max] degrees from the pose the joint was built in.
#include "engine/physics/joint.h"

namespace engine {

struct JointLimits {
  float min = 0.0f;
  float max = 0.0f;
  void Fields(FieldVisitor& v) {
    v.Field("min", min);
    v.Field("max", max);
  }
};

class HingeJoint : public Joint {
 public:
  const Vector3& axis() const { return axis_; }
  void SetAxis(const Vector3& axis);
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  const JointLimits& limits() const { return limits_; }
  void SetLimits(const JointLimits& limits);
  // Current angle about the axis in degrees (0 when not built).
  float angle() const;

  void Fields(FieldVisitor& v) override;

 protected:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const Vector3& anchorInA,
                                                      const Vector3& anchorInB, const Quaternion& aToB) override;

 private:
  Vector3 axis_{1.0f, 0.0f, 0.0f};
  bool useLimits_ = false;
  JointLimits limits_;
};

}  // namespace engine
