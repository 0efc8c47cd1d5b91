/*
 * Reads OBJ text line by line into a triangle mesh. Vertex, normal and texture lines fill three
 * arrays and a face line picks from them by index, so data must come before the faces that use it.
 * Faces are cut into triangles, and Finish then adds bounds and smooth normals. A bad number,
 * index or face ends the parse with no mesh and an error naming the line.
 */
#include "engine/render/obj_loader.h"

#include <charconv>
#include <fmt/format.h>
#include <vector>

namespace engine {
namespace {

// Cuts the token off the front of `line`, so repeated calls walk along it; an empty result means
// nothing is left. Counting \r as a blank lets files with Windows line ends parse.
std::string_view NextToken(std::string_view& line) {
  size_t start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  size_t end = line.find_first_of(" \t\r", start);
  std::string_view token = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
  return token;
}

// The whole token must be a number: "1.5x" fails because parsing stops before its end, and an
// empty token, from a line with too few numbers, fails too.
bool ParseFloat(std::string_view s, float& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && ptr == s.data() + s.size();
}

bool ParseInt(std::string_view s, long& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && ptr == s.data() + s.size();
}

// Resolve a 1-based (or negative, counted back) index into [0, count).
bool Resolve(long raw, size_t count, size_t& out) {
  // With 4 entries read so far, 1 gives 0, 4 gives 3 and -1 gives 3, while 5 and -5 fall outside
  // and are refused.
  long index = raw > 0 ? raw - 1 : static_cast<long>(count) + raw;
  if (raw == 0 || index < 0 || static_cast<size_t>(index) >= count) return false;
  out = static_cast<size_t>(index);
  return true;
}

}  // namespace

std::optional<MeshData> ParseObj(std::string_view text, std::string_view source, std::string* error) {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  MeshData mesh;
  mesh.name = std::string(source);
  int lineNumber = 0;
  auto fail = [&](const std::string& what) -> std::optional<MeshData> {
    if (error) *error = fmt::format("{} line {}: {}", source, lineNumber, what);
    return std::nullopt;
  };

  struct Corner {
    size_t position;
    long uv = -1;
    long normal = -1;
  };
  std::vector<Corner> face;
  size_t pos = 0;
  // A last line without a newline is still read; `pos` then moves to one past the size, which ends
  // the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::string_view keyword = NextToken(line);
    if (keyword.empty()) continue;
    if (keyword == "v" || keyword == "vn" || keyword == "vt") {
      int wanted = keyword == "vt" ? 2 : 3;
      float values[3] = {0, 0, 0};
      for (int i = 0; i < wanted; ++i) {
        std::string_view token = NextToken(line);
        if (!ParseFloat(token, values[i])) return fail(fmt::format("'{}' needs {} numbers", keyword, wanted));
      }
      if (keyword == "v") positions.push_back({values[0], values[1], values[2]});
      else if (keyword == "vn") normals.push_back({values[0], values[1], values[2]});
      else uvs.push_back({values[0], values[1]});
    } else if (keyword == "f") {
      face.clear();
      for (std::string_view token = NextToken(line); !token.empty(); token = NextToken(line)) {
        std::string_view parts[3];
        int count = 0;
        size_t start = 0;
        // "7//3" splits into "7", "" and "3": the empty middle part leaves the corner without a
        // texture point, and the normal is still read.
        while (count < 3) {
          size_t slash = token.find('/', start);
          parts[count++] = token.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
          if (slash == std::string_view::npos) break;
          start = slash + 1;
        }
        Corner corner{};
        long raw = 0;
        if (!ParseInt(parts[0], raw) || !Resolve(raw, positions.size(), corner.position))
          return fail(fmt::format("face corner '{}' names no vertex", token));
        size_t resolved = 0;
        if (count > 1 && !parts[1].empty()) {
          if (!ParseInt(parts[1], raw) || !Resolve(raw, uvs.size(), resolved))
            return fail(fmt::format("face corner '{}' names no texture point", token));
          corner.uv = static_cast<long>(resolved);
        }
        if (count > 2 && !parts[2].empty()) {
          if (!ParseInt(parts[2], raw) || !Resolve(raw, normals.size(), resolved))
            return fail(fmt::format("face corner '{}' names no normal", token));
          corner.normal = static_cast<long>(resolved);
        }
        face.push_back(corner);
      }
      if (face.size() < 3) return fail("a face needs at least three corners");
      // Fans out from the first corner: five corners give 0-1-2, 0-2-3 and 0-3-4. The shape comes
      // out right for convex faces.
      for (size_t i = 1; i + 1 < face.size(); ++i) {
        const Corner* c[3] = {&face[0], &face[i], &face[i + 1]};
        MeshVertex v[3];
        for (int k = 0; k < 3; ++k) {
          v[k].position = positions[c[k]->position];
          if (c[k]->uv >= 0) v[k].uv = uvs[static_cast<size_t>(c[k]->uv)];
        }
        Vector3 cross = glm::cross(v[1].position - v[0].position, v[2].position - v[0].position);
        // Also keeps normalize below from dividing by a zero length.
        if (glm::length(cross) < 1e-12f) continue;  // degenerate: nothing to draw
        Vector3 flat = glm::normalize(cross);
        // File normals count only when all three corners have one; otherwise the triangle is
        // shaded flat.
        bool hasNormals = c[0]->normal >= 0 && c[1]->normal >= 0 && c[2]->normal >= 0;
        if (hasNormals) {
          Vector3 given{0.0f};
          for (int k = 0; k < 3; ++k) {
            v[k].normal = Normalized(normals[static_cast<size_t>(c[k]->normal)]);
            given += v[k].normal;
          }
          // The file's normals decide which side is out: if they point against the winding, two
          // corners swap whole, uv and normal included, so that the triangle winds outward as
          // MeshData expects.
          if (glm::dot(given, flat) < 0.0f) std::swap(v[1], v[2]);
        } else {
          for (auto& vertex : v) vertex.normal = flat;
        }
        mesh.AddTriangle(v[0], v[1], v[2]);
      }
    }
    // Everything else (o, g, s, usemtl, mtllib, l, p) does not change the shape.
  }
  if (mesh.indices.empty()) {
    lineNumber = 0;
    if (error) *error = fmt::format("{}: no faces", source);
    return std::nullopt;
  }
  mesh.Finish();
  return mesh;
}

}  // namespace engine
