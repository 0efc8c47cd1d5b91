/*
 * Finds a mesh by path, making it on the first request and keeping the outcome, good or bad, for
 * later ones. Primitive paths are generated from the rest of their name; other paths are located
 * as .obj files, read and parsed. The map owns the meshes: returned pointers survive later
 * additions, but not Clear.
 */
#include "engine/render/mesh_library.h"

#include <array>

#include "engine/core/log.h"
#include "engine/render/obj_loader.h"
#include "engine/render/primitive_meshes.h"
#include "engine/resources/resources.h"

namespace engine {

MeshLibrary& MeshLibrary::Shared() {
  static MeshLibrary library;
  return library;
}

const MeshData* MeshLibrary::Get(std::string_view path) {
  if (auto it = meshes_.find(path); it != meshes_.end()) return it->second.get();
  std::unique_ptr<MeshData> mesh;
  constexpr std::string_view kPrimitive = "Primitive/";
  if (path.starts_with(kPrimitive)) {
    if (auto made = MakePrimitiveMesh(path.substr(kPrimitive.size()))) mesh = std::make_unique<MeshData>(std::move(*made));
    else Log::Error("Unknown primitive mesh \"{}\"", path);
  } else {
    static constexpr std::array<std::string_view, 1> kExtensions{".obj"};
    auto file = Resources::Locate(path, kExtensions);
    std::optional<std::string> text = file ? Resources::ReadFile(*file) : std::nullopt;
    if (!text) {
      Log::Error("Mesh \"{}\" not found", path);
    } else {
      std::string error;
      if (auto parsed = ParseObj(*text, file->string(), &error)) mesh = std::make_unique<MeshData>(std::move(*parsed));
      else Log::Error("Mesh {}", error);
    }
  }
  // Taken before the move below, which leaves `mesh` null; on failure it is already null.
  const MeshData* result = mesh.get();
  meshes_.emplace(std::string(path), std::move(mesh));  // a failure is remembered too
  return result;
}

}  // namespace engine
