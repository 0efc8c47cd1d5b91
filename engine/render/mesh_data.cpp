/*
 * Collects triangles, then derives what depends on all of them. AddTriangle gives every corner its
 * own vertex, so a second triangle gets indices 3, 4 and 5.
 */
#include "engine/render/mesh_data.h"

#include <map>
#include <tuple>

namespace engine {

void MeshData::AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void MeshData::Finish() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vector3{0.0f};
    return;
  }
  boundsMin = boundsMax = vertices.front().position;
  // Corners are matched by position rounded to a tenth of a millimetre.
  using Key = std::tuple<long, long, long>;
  // First pass sums normals by position, second reads the sums: x of 0.50001 and 0.50004 both
  // round to 5000 and share one. Normals that cancel out leave the vertex its own.
  std::map<Key, Vector3> sums;
  auto keyOf = [](const Vector3& p) {
    return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  for (const MeshVertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
    sums[keyOf(v.position)] += v.normal;
  }
  for (MeshVertex& v : vertices) {
    Vector3 sum = sums[keyOf(v.position)];
    v.smoothNormal = glm::length(sum) > 1e-6f ? glm::normalize(sum) : v.normal;
  }
}

}  // namespace engine
