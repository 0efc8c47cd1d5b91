#pragma once
// The few things placed objects do to their bodies and colliders, in one place: freeze
// or release a body, stop it, push it, switch colliders, read the ray and contact data.
// Every call accepts null and then does nothing.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
struct RaycastHit;
}  // namespace engine

namespace ricochet::body {

// Kinematic without gravity (frozen in place) or dynamic with gravity (free).
void Freeze(engine::Rigidbody* body);
void Release(engine::Rigidbody* body);
void Stop(engine::Rigidbody* body);  // zero linear and angular velocity
void SetMass(engine::Rigidbody* body, float mass);
bool UsesGravity(const engine::Rigidbody* body);
float SpeedSqr(const engine::Rigidbody* body);
engine::Vector3 Position(const engine::Rigidbody* body);
void SetPosition(engine::Rigidbody* body, const engine::Vector3& position);
// A blast's push as a continuous force for one step, falling from `force` at the centre
// to nothing at `radius`; no upward lift, so props are thrown away from the blast, not up.
void Explode(engine::Rigidbody* body, float force, const engine::Vector3& centre, float radius);
// A continuous force at a point for one physics step.
void PushAt(engine::Rigidbody* body, const engine::Vector3& force, const engine::Vector3& point);

void SetEnabled(engine::Collider* collider, bool enabled);
// A switched-off body is out of the physics world: it neither moves nor costs a step.
void SetEnabled(engine::Rigidbody* body, bool enabled);

// Contacts: the other collider's layer, the squared relative speed, the first point.
int OtherLayer(const engine::Collision& collision);
engine::Collider* OtherCollider(const engine::Collision& collision);
float RelativeSpeedSqr(const engine::Collision& collision);
engine::Vector3 FirstContactPoint(const engine::Collision& collision);

}  // namespace ricochet::body
