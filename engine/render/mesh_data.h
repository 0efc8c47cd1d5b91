#pragma once
// Triangle mesh as the renderer uses it, built on the CPU (headless-safe). Triangles wind
// so that (b - a) x (c - a) points out of the surface. smoothNormal is the average normal
// of every corner at the same position: the outline hull grows along it so that the hull
// of a flat-shaded low-poly model has no cracks.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct MeshVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  Vector3 smoothNormal{0.0f, 1.0f, 0.0f};
  Vector2 uv{0.0f};
};

struct MeshData {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Vector3 boundsMin{0.0f};
  Vector3 boundsMax{0.0f};

  // Fill in bounds and smooth normals once the vertices are final.
  void Finish();
  void AddTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c);
};

}  // namespace engine
