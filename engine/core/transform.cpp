#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

bool AllFinite(const float* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) return false;
  }
  return true;
}

}  // namespace

// translate(p) * mat4_cast(q) * scale(s) as glm works it out, to the bit, without its two
// full matrix products (most of a transform update). Of the four products an element of
// such a product adds, at most one is not zero here, and adding zeros to a number that is
// not zero leaves it as it is; where every product is zero the sum is -0 exactly when all
// of them are, and each product's sign is the sign of its factors. With infinities or
// NaNs about, the products themselves are worked out.
Matrix4 Transform::LocalMatrix(const Vector3& p, const Quaternion& q, const Vector3& s) {
  // Most parts and holders are not turned and not mirrored: the rotation is exactly the
  // identity, so only the diagonal is not zero, and every zero comes out as +0.
  static const Quaternion kIdentity = IdentityRotation();
  if (std::memcmp(&q, &kIdentity, sizeof q) == 0 && s.x > 0.0f && s.y > 0.0f && s.z > 0.0f && AllFinite(&p.x, 3) &&
      AllFinite(&s.x, 3)) {
    Matrix4 m(0.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    m[2][2] = s.z;
    m[3] = Vector4(p + 0.0f, 1.0f);
    return m;
  }
  const glm::mat3 r = glm::mat3_cast(q);
  if (!AllFinite(&p.x, 3) || !AllFinite(&s.x, 3) || !AllFinite(&r[0][0], 9)) {
    return glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(q) * glm::scale(Matrix4(1.0f), s);
  }
  const Vector3 t = p + 0.0f;  // translate's column: -0 comes out as +0
  // a = translate(p) * rotation: its 3 x 3 part is the rotation's, where the rotation's
  // element is zero the sum of r[j][0], r[j][1], r[j][2] (as zeros) and t[i] * 0.
  bool aNegative[3][3];
  float a[3][3];
  for (int j = 0; j < 3; ++j) {
    const bool rowNegative = std::signbit(r[j][0]) && std::signbit(r[j][1]) && std::signbit(r[j][2]);
    for (int i = 0; i < 3; ++i) {
      a[j][i] = r[j][i] != 0.0f ? r[j][i] : (rowNegative && std::signbit(t[i]) ? -0.0f : 0.0f);
      aNegative[j][i] = std::signbit(a[j][i]);
    }
  }
  // Then times scale(s): column j is a's column j times s[j]; where that is zero, the sum
  // of a[0..2][i] * (+-0), t[i] * (+-0) with the zeros' sign taken from s[j].
  Matrix4 m;
  for (int j = 0; j < 3; ++j) {
    const bool sNegative = std::signbit(s[j]);
    for (int i = 0; i < 3; ++i) {
      const float main = a[j][i] * s[j];
      if (main != 0.0f) {
        m[j][i] = main;
      } else {
        const bool negative = aNegative[0][i] != sNegative && aNegative[1][i] != sNegative && aNegative[2][i] != sNegative &&
                              std::signbit(t[i]) != sNegative;
        m[j][i] = negative ? -0.0f : 0.0f;
      }
    }
    m[j][3] = sNegative ? -0.0f : 0.0f;
  }
  m[3] = Vector4(t, 1.0f);
  return m;
}

void Transform::MarkDirty() {
  worldDirty_ = true;
  ++poseVersion_;
  ++poseEditCount_;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  const Matrix4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
  if (parent_ != nullptr) {
    localToWorld_ = parent_->localToWorldMatrix() * local;
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  const Matrix4& m = localToWorldMatrix();
  return Vector3(m[3]);
}

void Transform::SetPosition(const Vector3& p) {
  if (parent_ == nullptr) {
    SetLocalPosition(p);
  } else {
    SetLocalPosition(Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)));
  }
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  if (parent_ == nullptr) {
    SetLocalRotation(q);
  } else {
    SetLocalRotation(glm::inverse(parent_->rotation()) * q);
  }
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // SetRotation(q) then SetPosition(p), with the tree below marked once: the position is
  // worked out from the parent alone, which the new rotation does not touch.
  localRotation_ = glm::normalize(parent_ == nullptr ? q : glm::inverse(parent_->rotation()) * q);
  localPosition_ = parent_ == nullptr ? p : Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f));
  MarkDirty();
}

bool Transform::RootPoseIs(const Vector3& p, const Quaternion& q) const {
  if (parent_ != nullptr) return false;
  const Quaternion stored = glm::normalize(q);
  return std::memcmp(&localPosition_, &p, sizeof p) == 0 && std::memcmp(&localRotation_, &stored, sizeof stored) == 0;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) s *= t->localScale_;
  return s;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

Vector3 Transform::InverseTransformVector(const Vector3& v) const { return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f)); }

void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion q = EulerToRotation(eulerDegrees);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  Quaternion q = AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = AngleAxis(degrees, axis);
  Vector3 offset = position() - point;
  SetPosition(point + q * offset);
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 dir = worldPoint - position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent != nullptr && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  GameObject::NoteStructureEdit();
  if (worldPositionStays) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, ps.z != 0 ? worldScale.z / ps.z : 0);
    MarkDirty();
    SetPosition(worldPos);
  } else {
    MarkDirty();
  }
  World::Current().OnParentChanged(gameObject());
}

const Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return t;
}

Transform* Transform::root() { return const_cast<Transform*>(std::as_const(*this).root()); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (child->gameObject()->name() == name) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsFirstSibling() {
  if (parent_ == nullptr) return;
  std::vector<Transform*>& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it != siblings.end()) std::rotate(siblings.begin(), it, it + 1);
  GameObject::NoteStructureEdit();
}

}  // namespace engine
