#pragma once
// A ray, and what a ray query found.
#include "engine/core/math.h"
#include "engine/core/ray.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;

  // The hit collider's body (the nearest parent body for a child collider), or null.
  Rigidbody* rigidbody() const;
  // The transform of the hit body, or of the collider when it has none.
  Transform* transform() const;
  GameObject* gameObject() const;
};

}  // namespace engine
