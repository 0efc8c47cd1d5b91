#pragma once
// Surface values of a collider. Pairs combine by averaging, the rule the prefabs' values
// are tuned for: friction = (a + b) / 2, bounciness = (a + b) / 2. Bullet keeps one friction
// per object, so the dynamic value is the one the solver uses.
#include "engine/core/field_visitor.h"

namespace engine {

struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;

  void Fields(FieldVisitor& v) {
    v.Field("dynamicFriction", dynamicFriction);
    v.Field("staticFriction", staticFriction);
    v.Field("bounciness", bounciness);
  }
  bool operator==(const PhysicMaterial&) const = default;
};

}  // namespace engine
