#pragma once
// Wavefront OBJ reader for our low-poly models: v, vt, vn and f (polygons become fans;
// v, v/vt, v//vn and v/vt/vn; negative indices count back). Other statements (o, g, s,
// usemtl, mtllib) are skipped. Faces without normals are flat-shaded. When normals are
// given, each triangle is turned to face the way its normals point, so files exported
// with either winding draw the right way out.
// The reader is our own because it is strict: a missing or unreadable number, an index
// out of range and a face of fewer than three corners are refused with the file and line,
// where the OBJ library Debian ships reads such numbers as zero and lets bad indices and
// short faces through with a warning. Parsing is the small part; corners, winding and
// normals are ours either way.
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/mesh_data.h"

namespace engine {

// `source` names the file in error messages ("Mesh/Crate.obj line 12: ...").
std::optional<MeshData> ParseObj(std::string_view text, std::string_view source, std::string* error);

}  // namespace engine
