#pragma once
// A convex hull around a list of points in the object's own space (the pre-cut
// pieces of shattering objects use it). Concave meshes are not supported: the hull of
// the points is always used.
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> vertices);
  // Always true: the shape is the convex hull of the vertices (the shattered pieces and
  // props need no hollow meshes), and prefabs may still say "convex".
  bool convex() const { return true; }

  void Fields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 private:
  std::vector<Vector3> vertices_;
};

}  // namespace engine
