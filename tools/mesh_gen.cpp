// Writes the game's shared low-poly meshes into assets/Mesh as Wavefront OBJ files:
// a bomb, a crate, a barrel, a character (body and head) with the pre-cut pieces it
// bursts into, and the shards a glass pane breaks into. Run after changing a shape:
//   build/mesh_gen [--out assets/Mesh]   (from the repository root)
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/math.h"

using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

// Flat-shaded triangles; each face gets its own normal, the low-poly look.
struct Shape {
  std::vector<Vector3> points;  // three per triangle, wound with the cross product outwards

  void Tri(Vector3 a, Vector3 b, Vector3 c) {
    points.insert(points.end(), {a, b, c});
  }
  // A convex polygon given in either order; turned to face away from `inside`.
  void Polygon(std::vector<Vector3> corners, Vector3 inside) {
    Vector3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    if (glm::dot(n, corners[0] - inside) < 0.0f) std::reverse(corners.begin(), corners.end());
    for (size_t i = 1; i + 1 < corners.size(); ++i) Tri(corners[0], corners[i], corners[i + 1]);
  }
  void Append(const Shape& other) { points.insert(points.end(), other.points.begin(), other.points.end()); }
  void Transform(const std::function<Vector3(Vector3)>& f) {
    for (Vector3& p : points) p = f(p);
  }
};

// A box between lo and hi, its edges cut by `bevel`.
Shape BevelBox(Vector3 lo, Vector3 hi, float bevel) {
  Shape s;
  Vector3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  std::vector<Vector3> verts;
  // The 24 corner points of a bevelled box: each corner pulled in on two axes.
  auto corner = [&](int sx, int sy, int sz, int keep) {
    Vector3 p{sx * h.x, sy * h.y, sz * h.z};
    for (int axis = 0; axis < 3; ++axis)
      if (axis != keep) p[axis] -= (p[axis] > 0 ? 1.0f : -1.0f) * bevel;
    return c + p;
  };
  for (int axis = 0; axis < 3; ++axis) {
    for (int side : {-1, 1}) {
      std::vector<Vector3> face;
      int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
      for (auto [u, v] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        int signs[3];
        signs[axis] = side;
        signs[a1] = u;
        signs[a2] = v;
        face.push_back(corner(signs[0], signs[1], signs[2], axis));
      }
      s.Polygon(face, c);
    }
  }
  // Bevel strips along the 12 edges and triangles at the 8 corners.
  for (int axis = 0; axis < 3; ++axis) {
    int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    for (int u : {-1, 1})
      for (int v : {-1, 1}) {
        std::vector<Vector3> strip;
        for (int along : {-1, 1}) {
          int signs[3];
          signs[axis] = along;
          signs[a1] = u;
          signs[a2] = v;
          strip.push_back(corner(signs[0], signs[1], signs[2], a1));
          strip.push_back(corner(signs[0], signs[1], signs[2], a2));
        }
        s.Polygon({strip[0], strip[1], strip[3], strip[2]}, c);
      }
  }
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      for (int sz : {-1, 1}) s.Polygon({corner(sx, sy, sz, 0), corner(sx, sy, sz, 1), corner(sx, sy, sz, 2)}, c);
  return s;
}

// A closed ring-stack about Y: (radius, y) from bottom to top, capped at both ends.
Shape Lathe(const std::vector<std::pair<float, float>>& profile, int segments, Vector3 at = Vector3{0.0f}) {
  Shape s;
  Vector3 centre = at + Vector3{0, (profile.front().second + profile.back().second) * 0.5f, 0};
  auto ring = [&](size_t i, int k) {
    float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
    return at + Vector3{profile[i].first * std::cos(a), profile[i].second, profile[i].first * std::sin(a)};
  };
  for (int k = 0; k < segments; ++k) {
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
      Vector3 a = ring(i, k), b = ring(i, k + 1), c = ring(i + 1, k + 1), d = ring(i + 1, k);
      Vector3 mid = (a + b + c + d) * 0.25f;
      Vector3 inside{at.x, mid.y, at.z};
      if (glm::distance(a, b) < 1e-5f) s.Polygon({a, c, d}, inside);
      else if (glm::distance(c, d) < 1e-5f) s.Polygon({a, b, c}, inside);
      else s.Polygon({a, b, c, d}, inside);
    }
  }
  std::vector<Vector3> bottom, top;
  for (int k = 0; k < segments; ++k) {
    bottom.push_back(ring(0, k));
    top.push_back(ring(profile.size() - 1, k));
  }
  if (profile.front().first > 1e-5f) s.Polygon(bottom, centre);
  if (profile.back().first > 1e-5f) s.Polygon(top, centre);
  return s;
}

Shape Ball(float radius, int rings, int segments, Vector3 at) {
  std::vector<std::pair<float, float>> profile;
  for (int i = 0; i <= rings; ++i) {
    float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({i == 0 || i == rings ? 0.0f : radius * std::cos(a), radius * std::sin(a)});
  }
  return Lathe(profile, segments, at);
}

// The shooter's and enemies' figure, about 2 units tall, standing on y = 0 and facing +Z.
// Each part is its own closed piece, so the figure bursts along its seams.
std::vector<Shape> CharacterPieces() {
  std::vector<Shape> pieces;
  pieces.push_back(BevelBox({-0.34f, 0.75f, -0.2f}, {0.0f, 1.45f, 0.2f}, 0.06f));   // torso left
  pieces.push_back(BevelBox({0.0f, 0.75f, -0.2f}, {0.34f, 1.45f, 0.2f}, 0.06f));    // torso right
  pieces.push_back(BevelBox({-0.3f, 0.0f, -0.15f}, {-0.04f, 0.75f, 0.15f}, 0.05f)); // leg left
  pieces.push_back(BevelBox({0.04f, 0.0f, -0.15f}, {0.3f, 0.75f, 0.15f}, 0.05f));   // leg right
  pieces.push_back(BevelBox({-0.52f, 0.8f, -0.11f}, {-0.36f, 1.42f, 0.11f}, 0.04f)); // arm left
  pieces.push_back(BevelBox({0.36f, 0.8f, -0.11f}, {0.52f, 1.42f, 0.11f}, 0.04f));  // arm right
  pieces.push_back(Ball(0.27f, 5, 8, {0.0f, 1.75f, 0.0f}));                          // head
  return pieces;
}

// A unit pane (x, y in -0.5..0.5, z in -0.5..0.5 so the object's scale sets its size)
// cut into triangles around an off-centre point: the shards of broken glass.
std::vector<Shape> GlassShards() {
  std::vector<Vector3> rim = {{-0.5f, -0.5f, 0}, {0.1f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.2f, 0}, {0.5f, 0.5f, 0},
                              {-0.15f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.1f, 0}};
  Vector3 hub{0.08f, -0.06f, 0};
  std::vector<Shape> shards;
  for (size_t i = 0; i < rim.size(); ++i) {
    Vector3 a = rim[i], b = rim[(i + 1) % rim.size()];
    Vector3 front{0, 0, -0.5f}, back{0, 0, 0.5f};
    Vector3 inside = (a + b + hub) / 3.0f;
    Shape s;
    s.Polygon({hub + front, a + front, b + front}, inside);
    s.Polygon({hub + back, a + back, b + back}, inside);
    for (auto [p, q] : {std::pair{hub, a}, {a, b}, {b, hub}}) s.Polygon({p + front, q + front, q + back, p + back}, inside);
    shards.push_back(s);
  }
  return shards;
}

Shape Bomb() {
  Shape s = Ball(0.5f, 6, 10, {0, 0.5f, 0});
  s.Append(Lathe({{0.16f, 0.92f}, {0.16f, 1.05f}}, 8));      // cap
  s.Append(Lathe({{0.04f, 1.05f}, {0.04f, 1.22f}}, 5));      // fuse
  return s;
}

Shape Barrel() {
  return Lathe({{0.4f, 0.0f}, {0.46f, 0.08f}, {0.46f, 0.16f}, {0.5f, 0.5f}, {0.46f, 0.84f}, {0.46f, 0.92f}, {0.4f, 1.0f}}, 12,
               {0, -0.5f, 0});
}

bool Write(const std::filesystem::path& file, const Shape& shape, const std::string& comment) {
  std::ofstream out(file);
  if (!out) return false;
  out << "# " << comment << "\n# Made by tools/mesh_gen.cpp; flat-shaded, one normal per face.\n";
  for (const Vector3& p : shape.points) out << fmt::format("v {:.4f} {:.4f} {:.4f}\n", p.x, p.y, p.z);
  for (size_t i = 0; i < shape.points.size(); i += 3) {
    Vector3 n = glm::normalize(glm::cross(shape.points[i + 1] - shape.points[i], shape.points[i + 2] - shape.points[i]));
    out << fmt::format("vn {:.4f} {:.4f} {:.4f}\n", n.x, n.y, n.z);
  }
  for (size_t i = 0; i < shape.points.size(); i += 3) {
    size_t f = i / 3 + 1;
    out << fmt::format("f {}//{} {}//{} {}//{}\n", i + 1, f, i + 2, f, i + 3, f);
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the shared low-poly meshes as OBJ files"};
  std::string outDir = "assets/Mesh";  // run from the repository root
  app.add_option("--out", outDir, "Folder to write into");
  CLI11_PARSE(app, argc, argv);
  std::filesystem::create_directories(outDir);
  std::filesystem::path dir(outDir);
  bool ok = true;
  ok &= Write(dir / "Bomb.obj", Bomb(), "Bomb: a ball with a cap and a fuse, standing on y = 0");
  ok &= Write(dir / "Crate.obj", BevelBox({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.07f), "Crate: a unit box with bevelled edges");
  ok &= Write(dir / "Barrel.obj", Barrel(), "Barrel: 1 high, 1 wide, centred");
  Shape whole;
  auto pieces = CharacterPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    whole.Append(pieces[i]);
    ok &= Write(dir / fmt::format("CharacterPiece{}.obj", i), pieces[i], fmt::format("Character piece {} of {}", i + 1, pieces.size()));
  }
  ok &= Write(dir / "Character.obj", whole, "Character: the whole figure, 2 high, standing on y = 0, facing +Z");
  auto shards = GlassShards();
  for (size_t i = 0; i < shards.size(); ++i)
    ok &= Write(dir / fmt::format("GlassShard{}.obj", i), shards[i], fmt::format("Glass shard {} of {} of a unit pane", i + 1, shards.size()));
  fmt::print("{} meshes into {}\n", ok ? "wrote" : "FAILED writing", outDir);
  return ok ? 0 : 1;
}
