#pragma once
// What OnCollisionEnter receives: the other collider (and its body), the relative
// velocity of the pair at the moment they met, and up to four contact points.
// Everything is held by value in fixed storage: delivering contacts allocates nothing.
#include <array>
#include <span>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};      // points from the other collider towards this one
  float separation = 0.0f;   // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  static constexpr int kMaxContacts = 4;

  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null for a static collider
  // Velocity of the other side relative to this one, from the velocities the bodies
  // had before the step in which they met (so a hard landing reads as hard).
  Vector3 relativeVelocity{0.0f};
  std::array<ContactPoint, kMaxContacts> contactStorage{};
  int contactCount = 0;

  GameObject* gameObject() const;  // the other collider's object
  Transform* transform() const;
  const ContactPoint& GetContact(int index) const { return contactStorage.at(static_cast<size_t>(index)); }
  std::span<const ContactPoint> contacts() const { return {contactStorage.data(), static_cast<size_t>(contactCount)}; }
};

}  // namespace engine
