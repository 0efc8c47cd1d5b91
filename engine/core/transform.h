#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// World values are cached and recomputed when the object or a parent changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  // ---- local pose ----
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localEulerAngles() const { return RotationToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(EulerToRotation(e)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);

  // ---- world pose ----
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return RotationToEuler(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(EulerToRotation(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  // Whether SetPositionAndRotation(p, q) on this root transform would leave its pose as
  // it is, bit for bit (the rotation is stored normalised); false for a child.
  bool RootPoseIs(const Vector3& p, const Quaternion& q) const;
  // Scale as seen in the world (ignores skew from rotated, non-uniformly scaled parents).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * vec3::forward; }
  Vector3 right() const { return rotation() * vec3::right; }
  Vector3 up() const { return rotation() * vec3::up; }
  void SetForward(const Vector3& f) { SetRotation(LookRotation(f, vec3::up)); }

  const Matrix4& localToWorldMatrix() const;
  // The matrix of a local pose: translate(position) * rotate(rotation) * scale(scale).
  static Matrix4 LocalMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  Matrix4 worldToLocalMatrix() const;

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = vec3::up) { LookAt(target.position(), worldUp); }

  // ---- hierarchy ----
  Transform* parent() const { return parent_; }
  // Keeps the world pose when `worldPositionStays`, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  const Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  // A direct child by name, or a path of names "a/b/c"; inactive children included.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  // Moves this transform to the front of its parent's children (drawn first in the UI,
  // under its later siblings).
  void SetAsFirstSibling();

  // Changes whenever this transform's world pose may have changed (its own or a
  // parent's edit); the physics module uses it to see teleports.
  uint64_t poseVersion() const { return poseVersion_; }
  // Counts the pose edits of every transform: while it stays the same no transform has
  // moved, and the physics module need not look for teleports.
  static uint64_t poseEditCount() { return poseEditCount_; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void UpdateWorld() const;

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = IdentityRotation();
  Vector3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t poseVersion_ = 1;
  static inline uint64_t poseEditCount_ = 0;
  mutable bool worldDirty_ = true;
  mutable Matrix4 localToWorld_{1.0f};
  mutable Quaternion worldRotation_ = IdentityRotation();
};

}  // namespace engine
