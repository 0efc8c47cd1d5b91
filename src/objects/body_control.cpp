/*
 * Wraps the rigid body, collider and contact calls of placed objects in free functions that keep
 * no state. Freeze and Release set the same two flags in opposite ways, and Stop acts only on a
 * dynamic body, so it belongs after Release when both are wanted. The reading functions return a
 * neutral value for a missing body.
 */
#include "objects/body_control.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace ricochet::body {

void Freeze(engine::Rigidbody* body) {
  if (body == nullptr) return;
  body->SetUseGravity(false);
  body->SetIsKinematic(true);
}

void Release(engine::Rigidbody* body) {
  if (body == nullptr) return;
  body->SetIsKinematic(false);
  body->SetUseGravity(true);
}

void Stop(engine::Rigidbody* body) {
  // A kinematic body is not driven by velocity, so there is nothing to clear on a frozen one.
  if (body == nullptr || body->isKinematic()) return;
  body->SetVelocity(engine::Vector3(0.0f));
  body->SetAngularVelocity(engine::Vector3(0.0f));
}

void SetMass(engine::Rigidbody* body, float mass) {
  // A zero or negative mass is ignored and the body keeps the mass it had.
  if (body != nullptr && mass > 0.0f) body->SetMass(mass);
}

bool UsesGravity(const engine::Rigidbody* body) { return body != nullptr && body->useGravity(); }

float SpeedSqr(const engine::Rigidbody* body) {
  if (body == nullptr) return 0.0f;
  const engine::Vector3 v = body->velocity();
  // Compare this with a squared limit: a velocity of (3, 0, 4) gives 25, for a speed of 5.
  return glm::dot(v, v);
}

engine::Vector3 Position(const engine::Rigidbody* body) { return body != nullptr ? body->position() : engine::Vector3(0.0f); }

void SetPosition(engine::Rigidbody* body, const engine::Vector3& position) {
  if (body != nullptr) body->SetPosition(position);
}

void Explode(engine::Rigidbody* body, float force, const engine::Vector3& centre, float radius) {
  if (body != nullptr) body->AddExplosionForce(force, centre, radius, 0.0f, engine::ForceMode::Force);
}

void PushAt(engine::Rigidbody* body, const engine::Vector3& force, const engine::Vector3& point) {
  if (body != nullptr) body->AddForceAtPosition(force, point, engine::ForceMode::Force);
}

void SetEnabled(engine::Collider* collider, bool enabled) {
  if (collider != nullptr) collider->SetEnabled(enabled);
}

void SetEnabled(engine::Rigidbody* body, bool enabled) {
  if (body != nullptr) body->SetEnabled(enabled);
}

int OtherLayer(const engine::Collision& collision) {
  // A missing collider reads as layer 0, so it passes a check that only excludes other layers.
  return collision.collider != nullptr ? collision.collider->gameObject()->layer() : 0;
}

engine::Collider* OtherCollider(const engine::Collision& collision) { return collision.collider; }

float RelativeSpeedSqr(const engine::Collision& collision) {
  return glm::dot(collision.relativeVelocity, collision.relativeVelocity);
}

engine::Vector3 FirstContactPoint(const engine::Collision& collision) {
  // Without a contact point the other collider's position stands in for it, and without a collider
  // the world origin does.
  if (collision.contactCount > 0) return collision.GetContact(0).point;
  return collision.collider != nullptr ? collision.collider->transform()->position() : engine::Vector3(0.0f);
}

}  // namespace ricochet::body
