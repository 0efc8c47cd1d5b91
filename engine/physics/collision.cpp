/*
 * Resolves a contact or ray hit to the objects behind its collider, giving null when there is no
 * collider.
 */
#include "engine/physics/collision.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"

namespace engine {

GameObject* Collision::gameObject() const { return collider != nullptr ? collider->gameObject() : nullptr; }

Transform* Collision::transform() const { return collider != nullptr ? collider->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider != nullptr ? collider->attachedRigidbody() : nullptr; }

// Prefers the body's transform, so a hit on a child collider yields the body above it, whereas
// gameObject() yields the collider's own object.
Transform* RaycastHit::transform() const {
  if (Rigidbody* body = rigidbody()) return body->transform();
  return collider != nullptr ? collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const { return collider != nullptr ? collider->gameObject() : nullptr; }

}  // namespace engine
