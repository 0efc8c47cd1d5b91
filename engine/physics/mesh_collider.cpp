/*
 * Builds the convex hull shape from a stored point list; new vertices only mark the shape dirty.
 */
#include "engine/physics/mesh_collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/component_registry.h"
#include "engine/physics/bullet_convert.h"

namespace engine {

REGISTER_COMPONENT(MeshCollider);

void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  MarkShapeDirty();
}

void MeshCollider::Fields(FieldVisitor& v) {
  Collider::Fields(v);
  v.Field("vertices", vertices_);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
  auto hull = std::make_unique<btConvexHullShape>();
  // Scale is baked into the points, so another scale needs a new shape. Passing false puts off the
  // bounds update until recalcLocalAabb has all points.
  for (const Vector3& p : vertices_) hull->addPoint(ToBt(p * scale), false);
  // Without vertices, a single point at the origin keeps the hull from being empty.
  if (vertices_.empty()) hull->addPoint(btVector3(0, 0, 0), false);
  hull->recalcLocalAabb();
  // The hull's margin lies outside its points; keep it thin so pieces fit together.
  hull->setMargin(0.01f);
  return hull;
}

}  // namespace engine
