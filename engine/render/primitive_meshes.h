#pragma once
// The built-in shapes, in the sizes prefabs and level files scale them from: a unit
// cube, a sphere of radius 0.5, a capsule and a cylinder 2 high with radius 0.5 (along
// Y), a 10 x 10 plane facing up, and a unit quad facing -Z.
#include <optional>
#include <string_view>

#include "engine/render/mesh_data.h"

namespace engine {

// "Cube", "Sphere", "Capsule", "Cylinder", "Plane" or "Quad"; nothing for other names.
std::optional<MeshData> MakePrimitiveMesh(std::string_view name);

}  // namespace engine
