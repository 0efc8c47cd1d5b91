#pragma once
// The base of every collider. A collider is on its object's layer. Colliders on an
// object with a Rigidbody, or below one (without a body of their own in between), join
// that body as one compound shape; colliders without any body above them are static.
// A trigger collider reports OnTriggerEnter/Exit instead of pushing things.
// Disabling the collider or deactivating its object takes it out of the world and
// ends its contacts silently.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physic_material.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

struct Bounds {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
  bool Contains(const Vector3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);

  // The body this collider moves with: the nearest Rigidbody on this object or a parent.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider, as the physics world last saw it (an empty
  // box at the transform's position when the collider is not in a world).
  Bounds bounds() const;
  // The closest point of the collider's bounds to `position` (itself when inside).
  Vector3 ClosestPointOnBounds(const Vector3& position) const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The collision shape in the collider's own space, sized by `scale` (the lossy scale).
  // Subclasses build their shape here; `center` is applied by the world.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
  // Offset of the shape in the collider's own (unscaled-by-world) space.
  virtual Vector3 shapeCenter() const { return Vector3(0.0f); }

 protected:
  Collider();
  // A size field changed: the world rebuilds the shape before its next step or query.
  void MarkShapeDirty();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  bool isTrigger_ = false;
  PhysicMaterial material_;

  // ---- physics world bookkeeping ----
  PhysicsWorld* world_ = nullptr;  // set while registered with a world
  int worldIndex_ = -1;            // slot in the world's collider list
  Rigidbody* owner_ = nullptr;     // body whose compound holds the shape, or null
  int childIndex_ = -1;            // index in the owner's compound
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object when static or a trigger
  bool objectInWorld_ = false;
  bool idleListed_ = false;  // in the world's list of what left it
  bool shapeDirty_ = true;
  bool queued_ = false;  // in the world's list of colliders to bring in
  int layerSeen_ = 0;
  uint64_t poseSeen_ = 0;
  Vector3 scaleSeen_{1.0f};
};

}  // namespace engine
