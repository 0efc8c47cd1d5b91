/*
 * Keeps a collider's settings and its registration with the physics world in step. Enabling adds
 * it to the current world; disabling, destroying or deleting it takes it out. Setting changes
 * don't touch Bullet objects here but mark the collider, and for materials also its body, for the
 * world to update. Bounds are read from whichever Bullet object carries the shape.
 */
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // Covers a collider still registered when deleted, so the world keeps no pointer to it.
  if (world_ != nullptr) world_->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  MarkShapeDirty();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  if (material == material_) return;
  material_ = material;
  if (world_ == nullptr) return;
  if (owner_ != nullptr) world_->MarkBodyDirty(owner_);  // the body carries the surface values
  world_->MarkColliderDirty(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The body that holds the shape takes precedence; the hierarchy is searched only while there is
  // no owner, such as before registration.
  if (owner_ != nullptr) return owner_;
  return gameObject() != nullptr ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

Bounds Collider::bounds() const {
  Bounds box;
  if (world_ == nullptr || shape_ == nullptr) {
    box.min = box.max = transform()->position();
    return box;
  }
  btVector3 lo, hi;
  if (object_ != nullptr && objectInWorld_) {
    object_->getCollisionShape()->getAabb(object_->getWorldTransform(), lo, hi);
  } else if (owner_ != nullptr && owner_->body_ != nullptr && owner_->compound_ != nullptr && childIndex_ >= 0 &&
             childIndex_ < owner_->compound_->getNumChildShapes()) {
    // The child's pose is relative to the body, hence body transform first. The index checks above
    // guard the compound lookup.
    shape_->getAabb(owner_->body_->getWorldTransform() * owner_->compound_->getChildTransform(childIndex_), lo, hi);
  } else if (owner_ != nullptr && owner_->body_ != nullptr) {
    shape_->getAabb(owner_->body_->getWorldTransform(), lo, hi);
  } else {
    box.min = box.max = transform()->position();
    return box;
  }
  box.min = FromBt(lo);
  box.max = FromBt(hi);
  return box;
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
  Bounds box = bounds();
  return glm::clamp(position, box.min, box.max);
}

void Collider::Fields(FieldVisitor& v) {
  Component::Fields(v);
  v.Field("isTrigger", isTrigger_);
  v.Record("material", material_);
  // Reading writes the members directly, past the setters. Subclasses read their sizes after this
  // call, which works because the mark only requests a later rebuild.
  if (v.IsReading()) MarkShapeDirty();
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(this);
}

void Collider::OnDisable() {
  if (world_ != nullptr) world_->RemoveCollider(this);
}

void Collider::OnDestroy() {
  if (world_ != nullptr) world_->RemoveCollider(this);
}

void Collider::MarkShapeDirty() {
  // Set even without a world, so a change made while unregistered stays recorded.
  shapeDirty_ = true;
  if (world_ != nullptr) world_->MarkColliderDirty(this);
}

}  // namespace engine
