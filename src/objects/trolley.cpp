/*
 * Keeps a cart's motion on its own forward axis. Bullet pushes and blasts are turned into forces
 * along that axis, and FixedUpdate removes sideways speed picked up any other way, such as from
 * collisions. Reset sets mass, friction and position and brings the cart to rest.
 */
#include "objects/trolley.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace ricochet {

using engine::Vector3;

REGISTER_COMPONENT(Trolley);

void Trolley::Fields(engine::FieldVisitor& v) {
  ObjRoot::Fields(v);
  v.Field("pMat", pMat);
}

void Trolley::Init() {
  objType = ObjType::Trolley;
  ObjRoot::Init();
}

void Trolley::Reset(const LevelTrolleyItemInfo& info) {
  ObjRoot::Reset(info);
  dynamicFriction = info.dFriction;
  if (pMat != nullptr) {
    // The material is read, changed and set back, so its other properties keep their values.
    engine::PhysicMaterial material = pMat->material();
    material.dynamicFriction = info.dFriction;
    pMat->SetMaterial(material);
  }
  if (engine::Rigidbody* body = OwnRigidbody()) {
    body->SetMass(info.mass);
    body->SetVelocity(Vector3(0.0f));
    body->SetAngularVelocity(Vector3(0.0f));
    body->SetPosition(info.pos);
  }
  id = info.id;
}

void Trolley::HitBox(const Vector3& hitPos, const Vector3& hitNormal, float force) {
  engine::Rigidbody* body = OwnRigidbody();
  if (body == nullptr) return;
  const Vector3 forward = transform()->forward();
  // The dot product keeps only the share along the rails: a push at 60 degrees to forward gives
  // half the force, one straight from the side gives none.
  body->AddForce(forward * (glm::dot(hitNormal, forward) * force), engine::ForceMode::Force);
}

void Trolley::BlowedUp(float force, const Vector3& pos) {
  engine::Rigidbody* body = OwnRigidbody();
  if (body == nullptr) return;
  const Vector3 local = transform()->InverseTransformPoint(pos);
  const Vector3 forward = transform()->forward();
  // In local space a negative z means the blast is behind, so the cart goes forward; at zero or
  // above it goes backward. The full force applies whatever the distance.
  body->AddForce((local.z < 0.0f ? forward : -forward) * force, engine::ForceMode::Force);
}

// A trolley's body is set up by its prefab; nothing builds one at run time.
void Trolley::InitRigidbody() { engine::Log::Error("Trolley::InitRigidbody is not supported ({})", gameObject()->name()); }

void Trolley::FixedUpdate() {
  engine::Rigidbody* body = OwnRigidbody();
  if (body == nullptr) return;
  const Vector3 velocity = body->velocity();
  if (glm::dot(velocity, velocity) <= kMovingSpeedSqr) return;
  const Vector3 local = transform()->InverseTransformDirection(velocity);
  // Rebuilds the velocity without its sideways part. A local (0.5, -1, 3) becomes (0, -1, 3), so
  // the cart can still fall.
  if (std::abs(local.x) > kSideSlip) body->SetVelocity(transform()->forward() * local.z + transform()->up() * local.y);
}

}  // namespace ricochet
