#pragma once
// Which mesh an object shows: a mesh file of the asset folder ("Mesh/EnemyBody" is
// assets/Mesh/EnemyBody.obj) or a built-in primitive ("Primitive/Cube", "Primitive/Sphere",
// "Primitive/Capsule", "Primitive/Cylinder", "Primitive/Plane", "Primitive/Quad").
// Data only: the renderer loads and draws it; headless runs never touch it.
#include <string>

#include "engine/core/component.h"

namespace engine {

class MeshFilter : public Component {
 public:
  std::string mesh = "Primitive/Cube";
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
