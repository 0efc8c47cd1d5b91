#pragma once
// The base of joints: ties this object's Rigidbody to `connectedBody`, or to the world
// when that is null. `anchor` is in this object's local space; with
// `autoConfigureConnectedAnchor` (the default) the connected anchor is worked out
// whenever the joint is (re)built, so both ends start where they are. The joint is
// built when both bodies are in the world, dropped when the component is disabled or
// destroyed or either body leaves, and both ends are woken either way. The two bodies
// do not collide with each other while joined.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class btTypedConstraint;
class btRigidBody;

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Joint : public Component {
 public:
  ~Joint() override;

  Rigidbody* connectedBody() const;
  void SetConnectedBody(Rigidbody* body);
  const Vector3& anchor() const { return anchor_; }
  void SetAnchor(const Vector3& anchor);
  // In the connected body's local space (world space when connected to the world).
  const Vector3& connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector3& anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);
  // Drops the joint and builds it again from the current poses (and, when automatic,
  // a fresh connected anchor).
  void Rebuild();

  // The body on this object the joint acts on.
  Rigidbody* body() const;
  // True while the joint is in the world.
  bool isBuilt() const { return constraint_ != nullptr; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Joint();
  // Frames of the joint in each body's space (unscaled body frame; the fixed world body
  // for `b` when connected to the world). Subclasses build their Bullet constraint.
  virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const Vector3& anchorInA,
                                                              const Vector3& anchorInB, const Quaternion& aToB) = 0;
  void MarkDirty();
  btTypedConstraint* constraint() const { return constraint_.get(); }

 private:
  friend class PhysicsWorld;
  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_{0.0f};
  Vector3 connectedAnchor_{0.0f};
  bool autoConfigure_ = true;

  // ---- physics world bookkeeping ----
  PhysicsWorld* world_ = nullptr;
  int worldIndex_ = -1;
  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* builtA_ = nullptr;
  Rigidbody* builtB_ = nullptr;
  bool dirty_ = true;
};

}  // namespace engine
