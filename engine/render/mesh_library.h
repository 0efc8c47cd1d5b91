#pragma once
// Meshes by resource path, loaded once and kept: "Primitive/Cube" and friends are made in
// code, "Mesh/Name" reads assets/Mesh/Name.obj. A path that is refused, missing or
// damaged is logged once (file and line) and draws nothing.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/mesh_data.h"

namespace engine {

class MeshLibrary {
 public:
  static MeshLibrary& Shared();
  // Null when the mesh cannot be had.
  const MeshData* Get(std::string_view path);
  void Clear() { meshes_.clear(); }

 private:
  std::map<std::string, std::unique_ptr<MeshData>, std::less<>> meshes_;
};

}  // namespace engine
