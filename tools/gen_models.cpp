// Writes the game's low-poly models as Wavefront OBJ files into assets/Mesh/:
// the character parts (whole and as pieces), the shooter's cap and gun, the bomb, the
// glass pane and its shards, the crate and the floor. Flat shaded, a few hundred faces
// at most, so the files stay small and the output is the same on every run.
//
//   gen_models [ASSET_DIR]     (default: assets/ of the current directory)
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace {

using glm::vec2;
using glm::vec3;

struct Mesh {
  std::vector<vec3> positions;
  std::vector<std::vector<int>> faces;  // indices into positions, counter-clockwise from outside

  int Add(vec3 p) {
    positions.push_back(p);
    return static_cast<int>(positions.size()) - 1;
  }
  void Append(const Mesh& other, vec3 offset = vec3(0.0f)) {
    const int base = static_cast<int>(positions.size());
    for (vec3 p : other.positions) positions.push_back(p + offset);
    for (const auto& f : other.faces) {
      std::vector<int> g;
      for (int i : f) g.push_back(i + base);
      faces.push_back(g);
    }
  }
  vec3 Centre() const {
    vec3 lo(1e9f), hi(-1e9f);
    for (vec3 p : positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return (lo + hi) * 0.5f;
  }
  vec3 Size() const {
    vec3 lo(1e9f), hi(-1e9f);
    for (vec3 p : positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return hi - lo;
  }
  Mesh Moved(vec3 offset) const {
    Mesh m = *this;
    for (vec3& p : m.positions) p += offset;
    return m;
  }
};

// Newell's normal of a face (right-hand rule over its winding).
vec3 FaceNormal(const Mesh& m, const std::vector<int>& f) {
  vec3 n(0.0f);
  for (size_t i = 0; i < f.size(); ++i) {
    vec3 a = m.positions[f[i]], b = m.positions[f[(i + 1) % f.size()]];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  float len = glm::length(n);
  return len > 1e-8f ? n / len : vec3(0.0f, 1.0f, 0.0f);
}

void OrientOutwards(Mesh& m);

// A box of the given size centred at the origin.
Mesh Box(vec3 size) {
  Mesh m;
  vec3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) m.Add(vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
  m.faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  OrientOutwards(m);
  return m;
}

// A box whose top is narrower than its bottom (legs, trunk).
Mesh TaperedBox(vec3 bottom, vec2 topXZ, float height) {
  Mesh m;
  for (int i = 0; i < 8; ++i) {
    bool top = i & 2;
    float hx = (top ? topXZ.x : bottom.x) * 0.5f, hz = (top ? topXZ.y : bottom.z) * 0.5f;
    m.Add(vec3(i & 1 ? hx : -hx, top ? height * 0.5f : -height * 0.5f, i & 4 ? hz : -hz));
  }
  m.faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  OrientOutwards(m);
  return m;
}

// An upright cylinder (axis Y) centred at the origin.
Mesh Cylinder(float radius, float height, int sides) {
  Mesh m;
  for (int i = 0; i < sides; ++i) {
    float a = 2.0f * std::numbers::pi_v<float> * i / sides;
    m.Add(vec3(radius * std::sin(a), -height * 0.5f, radius * std::cos(a)));
    m.Add(vec3(radius * std::sin(a), height * 0.5f, radius * std::cos(a)));
  }
  std::vector<int> top, bottom;
  for (int i = 0; i < sides; ++i) {
    int j = (i + 1) % sides;
    m.faces.push_back({2 * i, 2 * j, 2 * j + 1, 2 * i + 1});
    top.push_back(2 * i + 1);
    bottom.insert(bottom.begin(), 2 * i);
  }
  m.faces.push_back(top);
  m.faces.push_back(bottom);
  OrientOutwards(m);
  return m;
}

// The upper half of a cylinder lying along X: its flat side at y = 0, the arc over it.
Mesh HalfCylinderX(float radius, float length, int segments) {
  Mesh m;
  for (int i = 0; i <= segments; ++i) {
    float a = std::numbers::pi_v<float> * i / segments;
    m.Add(vec3(-length * 0.5f, radius * std::sin(a), radius * std::cos(a)));
    m.Add(vec3(length * 0.5f, radius * std::sin(a), radius * std::cos(a)));
  }
  std::vector<int> left, right;
  for (int i = 0; i < segments; ++i) m.faces.push_back({2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1});
  m.faces.push_back({0, 1, 2 * segments + 1, 2 * segments});
  for (int i = 0; i <= segments; ++i) {
    left.push_back(2 * i);
    right.insert(right.begin(), 2 * i + 1);
  }
  m.faces.push_back(left);
  m.faces.push_back(right);
  OrientOutwards(m);
  return m;
}

// An upright cone (axis Y) with its base at y = 0 and its tip at `height`.
Mesh Cone(float radius, float height, int sides) {
  Mesh m;
  const int tip = m.Add(vec3(0.0f, height, 0.0f));
  std::vector<int> base;
  for (int i = 0; i < sides; ++i) {
    float a = 2.0f * std::numbers::pi_v<float> * i / sides;
    m.Add(vec3(radius * std::sin(a), 0.0f, radius * std::cos(a)));
  }
  for (int i = 0; i < sides; ++i) {
    m.faces.push_back({1 + i, 1 + (i + 1) % sides, tip});
    base.insert(base.begin(), 1 + i);
  }
  m.faces.push_back(base);
  OrientOutwards(m);
  return m;
}

// Turns a Y-axis shape so its axis runs along Z.
Mesh AlongZ(Mesh m) {
  for (vec3& p : m.positions) p = vec3(p.x, -p.z, p.y);
  return m;
}

// A low-poly sphere: an icosahedron subdivided `levels` times.
Mesh Sphere(float radius, int levels, vec3 squash = vec3(1.0f)) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                         {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::array<int, 3>> tris = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                          {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                          {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                          {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (vec3& p : v) p = glm::normalize(p);
  for (int l = 0; l < levels; ++l) {
    std::map<std::pair<int, int>, int> mid;
    auto midpoint = [&](int a, int b) {
      auto key = std::minmax(a, b);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      v.push_back(glm::normalize(v[a] + v[b]));
      int i = static_cast<int>(v.size()) - 1;
      mid[key] = i;
      return i;
    };
    std::vector<std::array<int, 3>> next;
    for (auto [a, b, c] : tris) {
      int ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
      next.push_back({a, ab, ca});
      next.push_back({b, bc, ab});
      next.push_back({c, ca, bc});
      next.push_back({ab, bc, ca});
    }
    tris = std::move(next);
  }
  Mesh m;
  for (vec3 p : v) m.Add(p * radius * squash);
  for (auto [a, b, c] : tris) m.faces.push_back({a, b, c});
  OrientOutwards(m);
  return m;
}

// An extruded convex polygon (in X, Y) of thickness `depth` along Z, centred on its
// centroid; returns the mesh and where its centroid was.
std::pair<Mesh, vec3> Prism(const std::vector<vec2>& outline, float depth) {
  vec2 c(0.0f);
  for (vec2 p : outline) c += p;
  c /= static_cast<float>(outline.size());
  Mesh m;
  const int n = static_cast<int>(outline.size());
  for (vec2 p : outline) {
    m.Add(vec3(p - c, -depth * 0.5f));
    m.Add(vec3(p - c, depth * 0.5f));
  }
  std::vector<int> front, back;
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    m.faces.push_back({2 * i, 2 * i + 1, 2 * j + 1, 2 * j});
    front.push_back(2 * i);
    back.insert(back.begin(), 2 * i + 1);
  }
  m.faces.push_back(front);
  m.faces.push_back(back);
  OrientOutwards(m);
  return {m, vec3(c, 0.0f)};
}

// Outward winding for a convex shape: flips any face whose normal points towards the
// shape's centre. Each primitive is oriented before shapes are combined.
void OrientOutwards(Mesh& m) {
  vec3 centre(0.0f);
  for (vec3 p : m.positions) centre += p;
  centre /= static_cast<float>(m.positions.size());
  for (auto& f : m.faces) {
    vec3 fc(0.0f);
    for (int i : f) fc += m.positions[i];
    fc /= static_cast<float>(f.size());
    if (glm::dot(FaceNormal(m, f), fc - centre) < 0.0f) std::reverse(f.begin(), f.end());
  }
}

std::string Num(float f) {
  if (std::fabs(f) < 5e-5f) f = 0.0f;
  std::string s = fmt::format("{:.4f}", f);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

void Write(const std::filesystem::path& dir, const std::string& name, const Mesh& m, const std::string& note) {
  std::ofstream out(dir / (name + ".obj"));
  out << "# " << name << ": " << note << " (generated by tools/gen_models)\n";
  for (vec3 p : m.positions) out << "v " << Num(p.x) << ' ' << Num(p.y) << ' ' << Num(p.z) << '\n';
  std::vector<vec3> normals;
  std::vector<int> faceNormal;
  for (const auto& f : m.faces) {
    vec3 n = FaceNormal(m, f);
    int found = -1;
    for (size_t i = 0; i < normals.size(); ++i) {
      if (glm::length(normals[i] - n) < 1e-4f) found = static_cast<int>(i);
    }
    if (found < 0) {
      normals.push_back(n);
      found = static_cast<int>(normals.size()) - 1;
    }
    faceNormal.push_back(found);
  }
  for (vec3 n : normals) out << "vn " << Num(n.x) << ' ' << Num(n.y) << ' ' << Num(n.z) << '\n';
  for (size_t f = 0; f < m.faces.size(); ++f) {
    out << 'f';
    for (int i : m.faces[f]) out << ' ' << (i + 1) << "//" << (faceNormal[f] + 1);
    out << '\n';
  }
  std::printf("%s.obj: %zu vertices, %zu faces, size %s x %s x %s\n", name.c_str(), m.positions.size(),
              m.faces.size(), Num(m.Size().x).c_str(), Num(m.Size().y).c_str(), Num(m.Size().z).c_str());
}

// A small deterministic generator, so the shards are the same on every run.
struct Lcg {
  uint32_t state = 12345u;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

// The pane (1 wide, 2 high) is cut on a jittered 3 x 5 lattice; each cell splits into
// two triangles along a random diagonal, giving 30 shards.
struct Shard {
  std::string name;
  vec3 centre;
  vec3 size;
};

std::vector<Shard> WriteGlassShards(const std::filesystem::path& dir) {
  std::vector<Shard> shards;
  constexpr int kCols = 3, kRows = 5;
  Lcg rng;
  vec2 lattice[kCols + 1][kRows + 1];
  for (int i = 0; i <= kCols; ++i) {
    for (int j = 0; j <= kRows; ++j) {
      vec2 p(-0.5f + 1.0f * i / kCols, 2.0f * j / kRows);
      bool inner = i > 0 && i < kCols && j > 0 && j < kRows;
      if (inner) p += vec2((rng.Next() - 0.5f) * 0.18f, (rng.Next() - 0.5f) * 0.25f);
      lattice[i][j] = p;
    }
  }
  int index = 0;
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kCols; ++i) {
      vec2 a = lattice[i][j], b = lattice[i + 1][j], c = lattice[i + 1][j + 1], d = lattice[i][j + 1];
      std::vector<std::vector<vec2>> tris;
      if (rng.Next() < 0.5f) {
        tris = {{a, b, c}, {a, c, d}};
      } else {
        tris = {{a, b, d}, {b, c, d}};
      }
      for (const auto& t : tris) {
        auto [mesh, centre] = Prism(t, 0.1f);
        std::string name = fmt::format("GlassShard{:02}", index++);
        Write(dir, name, mesh, "one shard of the glass pane, centred on itself");
        shards.push_back({name, centre, mesh.Size()});
      }
    }
  }
  return shards;
}

// Turns a shape about the Z axis by `degrees` (positive: from +X towards +Y).
Mesh RotatedZ(Mesh m, float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f, c = std::cos(a), s = std::sin(a);
  for (vec3& p : m.positions) p = vec3(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
  return m;
}

// The headwear of the character skins. Each piece is placed like the helmet, 0.14 over the
// head's centre: in these meshes the head's centre is at y = -0.14, its top at about
// +0.12 and its face at z = +0.25.
void WriteSkinHeadwear(const std::filesystem::path& dir) {
  constexpr float kHead = -0.14f;  // the head's centre, in headwear coordinates
  // Crowns that stand on the brim are 0.255 across or more: the head is that wide there.
  Mesh fedora = Cylinder(0.255f, 0.2f, 12).Moved(vec3(0.0f, 0.04f, 0.0f));
  fedora.Append(Cylinder(0.38f, 0.025f, 16), vec3(0.0f, -0.07f, 0.0f));
  Write(dir, "CharFedora", fedora, "fedora with a flat brim");
  Write(dir, "CharHatBand", Cylinder(0.262f, 0.05f, 12).Moved(vec3(0.0f, -0.03f, 0.0f)), "band round a hat's crown");
  Write(dir, "CharSunglasses", Box(vec3(0.38f, 0.09f, 0.08f)).Moved(vec3(0.0f, kHead + 0.03f, 0.2f)),
        "dark glasses across the eyes");

  Write(dir, "CharHood", Sphere(0.275f, 1, vec3(1.0f, 1.05f, 1.0f)).Moved(vec3(0.0f, kHead, 0.0f)),
        "hood over the whole head");
  Write(dir, "CharEyeSlit", Box(vec3(0.3f, 0.08f, 0.08f)).Moved(vec3(0.0f, kHead + 0.03f, 0.22f)),
        "the open band of a hood round the eyes");
  {
    Mesh eyes = Box(vec3(0.05f, 0.035f, 0.02f)).Moved(vec3(-0.07f, kHead + 0.035f, 0.265f));
    eyes.Append(Box(vec3(0.05f, 0.035f, 0.02f)), vec3(0.07f, kHead + 0.035f, 0.265f));
    Write(dir, "CharEyes", eyes, "two eyes looking out of a mask");
  }
  {
    Mesh band = Cylinder(0.285f, 0.06f, 12).Moved(vec3(0.0f, kHead + 0.12f, 0.0f));
    band.Append(Box(vec3(0.05f, 0.05f, 0.22f)), vec3(0.06f, kHead + 0.08f, -0.36f));
    band.Append(Box(vec3(0.05f, 0.05f, 0.2f)), vec3(-0.05f, kHead + 0.05f, -0.34f));
    Write(dir, "CharHeadband", band, "headband knotted at the back, its tails flying");
  }

  {
    Mesh helm = Cylinder(0.29f, 0.42f, 12).Moved(vec3(0.0f, -0.1f, 0.0f));
    helm.Append(Sphere(0.29f, 1, vec3(1.0f, 0.5f, 1.0f)), vec3(0.0f, 0.11f, 0.0f));
    Write(dir, "CharKnightHelm", helm, "closed knight's helm over the whole head");
    Mesh slit = Box(vec3(0.32f, 0.045f, 0.06f)).Moved(vec3(0.0f, kHead + 0.03f, 0.28f));
    slit.Append(Box(vec3(0.045f, 0.16f, 0.06f)), vec3(0.0f, kHead - 0.06f, 0.28f));
    Write(dir, "CharVisorSlit", slit, "the cross-shaped eye slit of a helm");
    Write(dir, "CharPlume", Cone(0.08f, 0.34f, 6).Moved(vec3(0.0f, 0.2f, 0.0f)), "plume on top of a helm");
  }

  {
    Mesh viking = Sphere(0.29f, 1, vec3(1.0f, 0.62f, 1.0f));
    viking.Append(Cylinder(0.3f, 0.05f, 16), vec3(0.0f, -0.05f, 0.0f));
    Write(dir, "CharVikingHelmet", viking, "round iron helmet with a rim");
    Mesh horns = RotatedZ(Cone(0.065f, 0.28f, 6), -58.0f).Moved(vec3(0.24f, 0.0f, 0.0f));
    horns.Append(RotatedZ(Cone(0.065f, 0.28f, 6), 58.0f), vec3(-0.24f, 0.0f, 0.0f));
    Write(dir, "CharHorns", horns, "two horns curving out of a helmet");
    Write(dir, "CharBeard", Sphere(0.2f, 1, vec3(1.1f, 1.0f, 0.65f)).Moved(vec3(0.0f, kHead - 0.17f, 0.15f)),
          "full beard under the chin");
  }

  Write(dir, "CharBicorne", Sphere(0.27f, 1, vec3(1.6f, 0.55f, 0.75f)).Moved(vec3(0.0f, 0.02f, 0.0f)),
        "pirate's hat, broad from side to side");
  Write(dir, "CharBadge", Sphere(0.05f, 1, vec3(1.0f, 1.0f, 0.5f)).Moved(vec3(0.0f, 0.03f, 0.2f)),
        "round badge on the front of a hat");
  {
    Mesh patch = Box(vec3(0.1f, 0.1f, 0.05f)).Moved(vec3(0.08f, kHead + 0.03f, 0.225f));
    patch.Append(Cylinder(0.258f, 0.025f, 12), vec3(0.0f, kHead + 0.04f, 0.0f));
    Write(dir, "CharEyePatch", patch, "eye patch on a strap round the head");
  }

  Write(dir, "CharSpaceHelmet", Sphere(0.36f, 2).Moved(vec3(0.0f, kHead + 0.02f, 0.0f)), "space helmet round the head");
  // A lens whose side edges lie on the helmet's shell, so it reads as one piece with it.
  Write(dir, "CharSpaceVisor", Sphere(0.25f, 2, vec3(1.0f, 0.76f, 0.48f)).Moved(vec3(0.0f, kHead + 0.04f, 0.26f)),
        "the space helmet's mirrored visor");

  {
    Mesh cowboy = Cylinder(0.255f, 0.2f, 12).Moved(vec3(0.0f, 0.05f, 0.0f));
    cowboy.Append(Sphere(0.44f, 1, vec3(1.0f, 0.07f, 1.0f)), vec3(0.0f, -0.06f, 0.0f));
    Write(dir, "CharCowboyHat", cowboy, "cowboy hat with a wide brim");
  }

  {
    Mesh crown = Cylinder(0.21f, 0.1f, 10).Moved(vec3(0.0f, 0.04f, 0.0f));
    for (int i = 0; i < 5; ++i) {
      const float a = 2.0f * std::numbers::pi_v<float> * i / 5.0f;
      crown.Append(Cone(0.06f, 0.14f, 4), vec3(0.19f * std::sin(a), 0.09f, 0.19f * std::cos(a)));
    }
    Write(dir, "CharCrown", crown, "crown of five points");
    Mesh gems;
    for (int i = 0; i < 5; ++i) {
      const float a = 2.0f * std::numbers::pi_v<float> * i / 5.0f;
      gems.Append(Sphere(0.03f, 0), vec3(0.215f * std::sin(a), 0.04f, 0.215f * std::cos(a)));
    }
    Write(dir, "CharCrownGems", gems, "the crown's jewels");
  }

  {
    Mesh wizard = Cylinder(0.36f, 0.03f, 16).Moved(vec3(0.0f, -0.05f, 0.0f));
    wizard.Append(Cone(0.23f, 0.62f, 10), vec3(0.0f, -0.04f, 0.0f));
    Write(dir, "CharWizardHat", wizard, "tall pointed hat with a brim");
    Write(dir, "CharWizardBand", Cylinder(0.215f, 0.06f, 10).Moved(vec3(0.0f, 0.0f, 0.0f)), "band round the pointed hat");
    Write(dir, "CharLongBeard", Sphere(0.2f, 1, vec3(1.05f, 1.45f, 0.6f)).Moved(vec3(0.0f, kHead - 0.24f, 0.15f)),
          "long beard down to the chest");
  }

  {
    Mesh robot = Box(vec3(0.54f, 0.54f, 0.54f)).Moved(vec3(0.0f, kHead, 0.0f));
    robot.Append(Cylinder(0.015f, 0.16f, 6), vec3(0.0f, 0.2f, 0.0f));
    Write(dir, "CharRobotHead", robot, "box robot head with an antenna");
    Mesh lights = Box(vec3(0.4f, 0.1f, 0.04f)).Moved(vec3(0.0f, kHead + 0.03f, 0.28f));
    lights.Append(Sphere(0.045f, 1), vec3(0.0f, 0.3f, 0.0f));
    Write(dir, "CharRobotLights", lights, "glowing visor and antenna tip of the robot head");
  }

  {
    Write(dir, "CharHair", Sphere(0.268f, 1, vec3(1.0f, 0.72f, 1.02f)).Moved(vec3(0.0f, -0.06f, -0.01f)),
          "short hair over the top of the head");
    Mesh phones = Box(vec3(0.3f, 0.045f, 0.07f)).Moved(vec3(0.0f, 0.15f, 0.0f));
    phones.Append(RotatedZ(Box(vec3(0.045f, 0.24f, 0.07f)), 30.0f), vec3(0.21f, 0.07f, 0.0f));
    phones.Append(RotatedZ(Box(vec3(0.045f, 0.24f, 0.07f)), -30.0f), vec3(-0.21f, 0.07f, 0.0f));
    phones.Append(RotatedZ(Cylinder(0.1f, 0.09f, 10), -90.0f), vec3(0.27f, kHead, 0.0f));
    phones.Append(RotatedZ(Cylinder(0.1f, 0.09f, 10), 90.0f), vec3(-0.27f, kHead, 0.0f));
    Write(dir, "CharHeadphones", phones, "big headphones over the ears");
  }
}

// ---- prefabs: the level objects, the shooter and its models, the bullet, effects ----

using Json = nlohmann::ordered_json;

Json V(vec3 v) { return Json::array({std::stof(Num(v.x)), std::stof(Num(v.y)), std::stof(Num(v.z))}); }
Json C(float r, float g, float b, float a = 1.0f) { return Json::array({r, g, b, a}); }
Json Ref(const std::string& path) { return Json{{"ref", path}}; }

Json Node(const std::string& name, vec3 pos = vec3(0.0f), int layer = 0) {
  Json n;
  n["name"] = name;
  if (layer != 0) n["layer"] = layer;
  if (pos != vec3(0.0f)) n["position"] = V(pos);
  n["components"] = Json::array();
  n["children"] = Json::array();
  return n;
}

Json Renderer(const std::string& mesh, Json color, float smoothness = 0.3f) {
  return Json::array({Json{{"type", "MeshFilter"}, {"mesh", mesh}},
                      Json{{"type", "MeshRenderer"}, {"material", {{"color", color}, {"smoothness", smoothness}}}}});
}

void AddAll(Json& node, const Json& components) {
  for (const auto& c : components) node["components"].push_back(c);
}

// A visible part with a mesh and a flat colour.
Json Part(const std::string& name, vec3 pos, const std::string& mesh, Json color, int layer = 0) {
  Json n = Node(name, pos, layer);
  AddAll(n, Renderer(mesh, std::move(color)));
  return n;
}

// A pre-cut piece: hidden, frozen, its collider off until the object breaks.
Json Piece(const std::string& name, vec3 pos, const std::string& mesh, Json color, vec3 colliderSize, float mass,
           Json material = Json()) {
  Json n = Node(name, pos);
  Json filter = {{"type", "MeshFilter"}, {"mesh", mesh}};
  Json renderer = {{"type", "MeshRenderer"}, {"enabled", false}, {"material", {{"color", color}}}};
  if (!material.is_null()) renderer["material"] = material;
  n["components"].push_back(filter);
  n["components"].push_back(renderer);
  n["components"].push_back(
      {{"type", "Rigidbody"}, {"mass", mass}, {"isKinematic", true}, {"useGravity", false}, {"angularDrag", 0.5f}});
  n["components"].push_back({{"type", "BoxCollider"}, {"enabled", false}, {"size", V(colliderSize)}});
  return n;
}

// Floats rounded to 4 places, so the files read like hand-written ones.
void Round(Json& j) {
  if (j.is_number_float()) {
    j = std::stod(Num(static_cast<float>(j.get<double>())));
  } else if (j.is_structured()) {
    for (auto& child : j) Round(child);
  }
}

// Objects one member a line; arrays of plain values and small objects on one line.
void Dump(const Json& j, std::ostream& out, int indent) {
  const bool flat = !j.is_structured() || j.empty() ||
                    (j.dump().size() < 90 && std::none_of(j.begin(), j.end(), [](const Json& c) {
                       return c.is_object() && c.contains("children");
                     }));
  if (flat) {
    out << j.dump(-1, ' ', false, Json::error_handler_t::strict);
    return;
  }
  const std::string pad(static_cast<size_t>(indent + 1) * 2, ' ');
  out << (j.is_object() ? "{\n" : "[\n");
  bool first = true;
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      out << (first ? "" : ",\n") << pad << Json(it.key()).dump() << ": ";
      Dump(it.value(), out, indent + 1);
      first = false;
    }
  } else {
    for (const auto& c : j) {
      out << (first ? "" : ",\n") << pad;
      Dump(c, out, indent + 1);
      first = false;
    }
  }
  out << '\n' << std::string(static_cast<size_t>(indent) * 2, ' ') << (j.is_object() ? '}' : ']');
}

void Save(const std::filesystem::path& assets, const std::string& path, Json root) {
  std::filesystem::path file = assets / (path + ".json");
  std::filesystem::create_directories(file.parent_path());
  Round(root);
  std::ofstream out(file);
  Dump(root, out, 0);
  out << '\n';
  std::printf("%s.json\n", path.c_str());
}

struct Look {
  Json shirt, trousers, skin, hat;
  std::string hatMesh;
};

const Json kSkin = C(1.0f, 0.8f, 0.64f);

// Where each part of a character sits, from its feet.
struct CharPart {
  const char* name;
  const char* mesh;
  vec3 pos;
  vec3 size;
  int colour;  // 0 shirt, 1 trousers, 2 skin
};
const CharPart kParts[] = {
    {"Head", "Mesh/CharHead", {0.0f, 1.76f, 0.0f}, {0.5f, 0.52f, 0.5f}, 2},
    {"Trunk", "Mesh/CharTrunk", {0.0f, 1.16f, 0.0f}, {0.64f, 0.72f, 0.36f}, 0},
    {"ArmL", "Mesh/CharArm", {-0.42f, 1.15f, 0.0f}, {0.18f, 0.62f, 0.18f}, 0},
    {"ArmR", "Mesh/CharArm", {0.42f, 1.15f, 0.0f}, {0.18f, 0.62f, 0.18f}, 0},
    {"LegL", "Mesh/CharLeg", {-0.15f, 0.4f, 0.0f}, {0.24f, 0.8f, 0.26f}, 1},
    {"LegR", "Mesh/CharLeg", {0.15f, 0.4f, 0.0f}, {0.24f, 0.8f, 0.26f}, 1},
};
// The shooter holds its arms forward, level with the gun.
const CharPart kShooterParts[] = {
    {"Head", "Mesh/CharHead", {0.0f, 1.76f, 0.0f}, {0.5f, 0.52f, 0.5f}, 2},
    {"Trunk", "Mesh/CharTrunk", {0.0f, 1.16f, 0.0f}, {0.64f, 0.72f, 0.36f}, 0},
    {"ArmL", "Mesh/CharArmForward", {-0.2f, 1.3f, 0.2f}, {0.16f, 0.16f, 0.5f}, 0},
    {"ArmR", "Mesh/CharArmForward", {0.2f, 1.3f, 0.2f}, {0.16f, 0.16f, 0.5f}, 0},
    {"LegL", "Mesh/CharLeg", {-0.15f, 0.4f, 0.0f}, {0.24f, 0.8f, 0.26f}, 1},
    {"LegR", "Mesh/CharLeg", {0.15f, 0.4f, 0.0f}, {0.24f, 0.8f, 0.26f}, 1},
};

Json Colour(const Look& look, int which) { return which == 0 ? look.shirt : which == 1 ? look.trousers : look.skin; }

// The whole model: the trunk carries the renderer that stands for the whole; the other
// parts hang below it (on `partLayer`) so hiding the trunk's object hides them all.
template <size_t N>
Json WholeModel(const std::string& name, const CharPart (&parts)[N], const Look& look, int partLayer, bool withHat) {
  const vec3 trunk = parts[1].pos;
  Json model = Part(name, trunk, parts[1].mesh, Colour(look, parts[1].colour));
  for (size_t i = 0; i < N; ++i) {
    if (i == 1) continue;
    model["children"].push_back(Part(parts[i].name, parts[i].pos - trunk, parts[i].mesh, Colour(look, parts[i].colour), partLayer));
  }
  if (withHat) {
    model["children"].push_back(Part("Hat", vec3(0.0f, 1.9f, 0.0f) - trunk, look.hatMesh, look.hat, partLayer));
  }
  return model;
}

template <size_t N>
Json PieceSet(const std::string& name, const CharPart (&parts)[N], const Look& look, bool withHat) {
  Json pieces = Node(name);
  for (const CharPart& p : parts) pieces["children"].push_back(Piece(p.name, p.pos, p.mesh, Colour(look, p.colour), p.size, 0.3f));
  if (withHat) pieces["children"].push_back(Piece("Hat", vec3(0.0f, 1.9f, 0.0f), look.hatMesh, look.hat, vec3(0.56f, 0.3f, 0.56f), 0.15f));
  return pieces;
}

// An enemy or a hostage: whole-body capsule and body on the root, the whole model and
// the pieces below, and optionally the key over the head (key `keyID` of its level).
Json Character(const std::string& name, const Look& look, bool hostage, bool withKey, int keyID = 0) {
  Json root = Node(name);
  root["components"].push_back({{"type", "Rigidbody"}, {"mass", 1.0f}, {"constraints", 112}, {"angularDrag", 0.5f}});
  root["components"].push_back(
      {{"type", "CapsuleCollider"}, {"center", V(vec3(0.0f, 1.0f, 0.0f))}, {"radius", 0.36f}, {"height", 2.0f}});
  Json ctl = {{"type", "EnemyCtl"}, {"matType", 0}, {"isHostage", hostage}, {"crashSpeed", 4.0f},
              {"crashSoundId", hostage ? 104 : 103}, {"keyID", keyID}, {"rigidbody", Ref("")},
              {"sourceCollider", Ref("")}, {"originalMeshRender", Ref("Model")}};
  Json renderers = Json::array(), bodies = Json::array(), colliders = Json::array();
  std::vector<std::string> names;
  for (const CharPart& p : kParts) names.push_back(p.name);
  names.push_back("Hat");
  for (const std::string& n : names) {
    renderers.push_back(Ref("Pieces/" + n));
    bodies.push_back(Ref("Pieces/" + n));
    colliders.push_back(Ref("Pieces/" + n));
  }
  ctl["splitMeshRenderers"] = renderers;
  ctl["rigidbodyList"] = bodies;
  ctl["colliders"] = colliders;
  if (withKey) ctl["keyObj"] = Ref("Key");
  if (hostage) {
    ctl["hostageOutlineColor"] = C(1.0f, 0.22f, 0.1f);
    ctl["hostageOutlineWidth"] = 0.07f;
  }
  root["components"].push_back(ctl);
  // Enemies outline the parts of their model on layer 9.
  root["children"].push_back(WholeModel("Model", kParts, look, hostage ? 0 : 9, true));
  root["children"].push_back(PieceSet("Pieces", kParts, look, true));
  if (withKey) {
    Json key = Node("Key", vec3(0.0f, 2.45f, 0.0f));
    key["active"] = false;
    key["components"].push_back({{"type", "MeshFilter"}, {"mesh", "Mesh/Key"}});
    key["components"].push_back({{"type", "MeshRenderer"}, {"castShadows", false},
                                 {"material", {{"color", C(1.0f, 0.84f, 0.1f)}, {"emission", C(0.5f, 0.38f, 0.0f)},
                                               {"metallic", 0.8f}, {"smoothness", 0.8f}}}});
    root["children"].push_back(key);
  }
  return root;
}

// The key on its own: the model that flies into the key counter when a key is picked up.
Json KeyModel() {
  Json key = Node("Key");
  AddAll(key, Json::array({Json{{"type", "MeshFilter"}, {"mesh", "Mesh/Key"}},
                           Json{{"type", "MeshRenderer"}, {"castShadows", false},
                                {"material", {{"color", C(1.0f, 0.84f, 0.1f)}, {"emission", C(0.5f, 0.38f, 0.0f)},
                                              {"metallic", 0.8f}, {"smoothness", 0.8f}}}}}));
  return key;
}

// The key chest of the chest screen: box, bands, and the lid ("Lid", turning about its
// hinge) with its lock ("Lid/Lock"); "OpenFX" is the burst of gold sparks as it opens.
Json ChestModel() {
  const Json wood = {{"color", C(0.62f, 0.34f, 0.16f)}, {"emission", C(0.16f, 0.08f, 0.03f)}, {"smoothness", 0.25f}};
  const Json gold = {{"color", C(1.0f, 0.78f, 0.22f)}, {"emission", C(0.35f, 0.24f, 0.04f)}, {"metallic", 0.8f},
                     {"smoothness", 0.75f}};
  auto part = [](const std::string& name, vec3 pos, const std::string& mesh, const Json& material) {
    Json n = Node(name, pos);
    n["components"].push_back({{"type", "MeshFilter"}, {"mesh", mesh}});
    n["components"].push_back({{"type", "MeshRenderer"}, {"castShadows", false}, {"receiveShadows", false}, {"material", material}});
    return n;
  };
  Json chest = Node("Chest");
  chest["children"].push_back(part("Body", vec3(0.0f), "Mesh/ChestBody", wood));
  chest["children"].push_back(part("Trim", vec3(0.0f), "Mesh/ChestTrim", gold));
  const Json inside = {{"color", C(0.2f, 0.1f, 0.05f)}, {"smoothness", 0.1f}};
  chest["children"].push_back(part("Inside", vec3(0.0f), "Mesh/ChestInside", inside));
  Json lid = Node("Lid", vec3(0.0f, 0.6f, 0.35f));
  lid["children"].push_back(part("Top", vec3(0.0f), "Mesh/ChestLid", wood));
  lid["children"].push_back(part("Bands", vec3(0.0f), "Mesh/ChestLidTrim", gold));
  lid["children"].push_back(part("Underside", vec3(0.0f), "Mesh/ChestLidInside", inside));
  lid["children"].push_back(part("Lock", vec3(0.0f, 0.0f, -0.72f), "Mesh/ChestLock", gold));
  chest["children"].push_back(lid);
  Json fx = Node("OpenFX", vec3(0.0f, 0.7f, 0.0f));
  fx["components"].push_back({{"type", "ParticleSystem"}, {"playOnAwake", false}, {"duration", 0.3f}, {"burstCount", 40},
                              {"maxParticles", 48}, {"startLifetime", Json::array({0.4f, 0.8f})},
                              {"startSpeed", Json::array({2.0f, 4.5f})}, {"startSize", 0.16f}, {"endSize", 0.02f},
                              {"startColor", C(1.0f, 0.92f, 0.45f)}, {"startColor2", C(1.0f, 0.7f, 0.2f)},
                              {"endColor", C(1.0f, 0.6f, 0.1f, 0.0f)}, {"gravityModifier", 0.6f}, {"drag", 1.5f},
                              {"shape", 1}, {"radius", 0.3f}, {"additive", true}});
  chest["children"].push_back(fx);
  return chest;
}

// A point light that is off until a FlashEffect flashes it.
Json FlashLight(Json colour, float range) {
  return {{"type", "Light"}, {"enabled", false}, {"lightType", 1}, {"color", std::move(colour)},
          {"intensity", 0.0f}, {"range", range}, {"shadows", 0}};
}

// The shooter's muzzle flash, just ahead of the muzzle: a white-hot core, a few sparks
// thrown forward, and a warm light on the shooter and the floor for a blink.
Json MuzzleFlash() {
  Json flash = Node("MuzzleFlash", vec3(0.0f, 1.2f, 0.7f));
  // References are paths from the prefab's root: this node sits under the shooter's.
  flash["components"].push_back({{"type", "FlashEffect"}, {"flashLight", Ref("MuzzleFlash")}, {"burst", Ref("MuzzleFlash")},
                                 {"duration", 0.1f}, {"intensity", 4.0f}});
  flash["components"].push_back(FlashLight(C(1.0f, 0.78f, 0.4f), 3.5f));
  flash["components"].push_back({{"type", "ParticleSystem"}, {"playOnAwake", false}, {"duration", 0.06f}, {"burstCount", 8},
                                 {"maxParticles", 12}, {"startLifetime", Json::array({0.05f, 0.12f})},
                                 {"startSpeed", Json::array({5.0f, 11.0f})}, {"startSize", 0.09f}, {"endSize", 0.0f},
                                 {"startColor", C(1.0f, 0.95f, 0.7f)}, {"endColor", C(1.0f, 0.5f, 0.1f, 0.0f)},
                                 {"shape", 0}, {"coneAngle", 14.0f}, {"additive", true}, {"stretch", 0.04f}});
  Json core = Node("Core");
  core["components"].push_back({{"type", "ParticleSystem"}, {"playOnAwake", false}, {"duration", 0.05f}, {"burstCount", 2},
                                {"maxParticles", 2}, {"startLifetime", Json::array({0.06f, 0.08f})},
                                {"startSpeed", Json::array({0.0f, 0.5f})}, {"startSize", 0.55f}, {"endSize", 0.15f},
                                {"startColor", C(1.0f, 0.82f, 0.35f)}, {"endColor", C(1.0f, 0.45f, 0.1f, 0.0f)},
                                {"shape", 0}, {"coneAngle", 5.0f}, {"additive", true}});
  flash["children"].push_back(core);
  return flash;
}

// The glow of a bullet strike: one bright blob where it hits and a light for a blink.
void AddImpactFlash(Json& effect, Json colour) {
  effect["components"].push_back({{"type", "FlashEffect"}, {"flashLight", Ref("")}, {"duration", 0.1f}, {"intensity", 2.5f}});
  effect["components"].push_back(FlashLight(colour, 2.5f));
  Json glow = Node("Glow");
  glow["components"].push_back({{"type", "ParticleSystem"}, {"playOnAwake", false}, {"duration", 0.05f}, {"burstCount", 1},
                                {"maxParticles", 1}, {"startLifetime", Json::array({0.1f, 0.1f})},
                                {"startSpeed", Json::array({0.0f, 0.0f})}, {"startSize", 0.7f}, {"endSize", 0.1f},
                                {"startColor", colour}, {"endColor", C(1.0f, 0.6f, 0.2f, 0.0f)},
                                {"shape", 1}, {"radius", 0.0f}, {"additive", true}});
  effect["children"].push_back(glow);
}

// A wall: a unit cube scaled by its record. Dressed copies change only the material.
Json WallPrefab(const std::string& name, Json material) {
  Json wall = Node(name);
  wall["components"].push_back({{"type", "MeshFilter"}, {"mesh", "Primitive/Cube"}});
  wall["components"].push_back({{"type", "MeshRenderer"}, {"material", std::move(material)}});
  wall["components"].push_back({{"type", "BoxCollider"}, {"size", V(vec3(1.0f))}});
  wall["components"].push_back({{"type", "Wall"}, {"matType", 1}});
  return wall;
}

// The floor slab, 64 x 64 with its top at 0, and the touch plane over it. With a texture
// the slab is drawn as a tiled plane child instead (2 units a tile), so its collider and
// the root stay as they are.
Json GroundPrefab(const std::string& name, Json colour, const std::string& texture) {
  Json ground = Node(name, vec3(0.0f), 10);
  if (texture.empty()) {
    AddAll(ground, Renderer("Mesh/Floor", std::move(colour), 0.1f));
    ground["components"][1]["castShadows"] = false;
  }
  ground["components"].push_back({{"type", "BoxCollider"}, {"center", V(vec3(0.0f, -0.5f, 0.0f))}, {"size", V(vec3(64.0f, 1.0f, 64.0f))}});
  // The invisible plane touches are cast onto; a trigger, so nothing rests on it.
  Json touch = Node("TouchPlane", vec3(0.0f), 14);
  touch["components"].push_back({{"type", "BoxCollider"}, {"isTrigger", true}, {"center", V(vec3(0.0f, 0.01f, 0.0f))},
                                 {"size", V(vec3(64.0f, 0.02f, 64.0f))}});
  ground["children"].push_back(touch);
  if (!texture.empty()) {
    Json surface = Node("Surface", vec3(0.0f), 10);
    surface["scale"] = V(vec3(6.4f, 1.0f, 6.4f));
    surface["components"].push_back({{"type", "MeshFilter"}, {"mesh", "Primitive/Plane"}});
    surface["components"].push_back({{"type", "MeshRenderer"}, {"castShadows", false},
                                     {"material", {{"color", std::move(colour)}, {"texture", texture},
                                                   {"smoothness", 0.1f}, {"textureScale", Json::array({32.0f, 32.0f})}}}});
    ground["children"].push_back(surface);
  }
  return ground;
}

// How each arena theme dresses the level's walls, floor and characters. Enemies stay red
// and hostages yellow in every one, so targets read at a glance.
struct ArenaDress {
  std::string suffix;
  Json wall;        // material
  Json floorColor;  // tints the floor texture "Texture/Floor" + suffix
  Look enemy, hostage;
};
const ArenaDress kArenaDresses[] = {
    {"Warehouse", {{"color", C(0.46f, 0.55f, 0.62f)}, {"smoothness", 0.35f}, {"metallic", 0.25f}}, C(1.0f, 1.0f, 1.0f),
     {C(0.9f, 0.17f, 0.15f), C(0.2f, 0.23f, 0.32f), kSkin, C(0.94f, 0.94f, 0.92f), "Mesh/CharHardHat"},
     {C(1.0f, 0.82f, 0.14f), C(0.42f, 0.28f, 0.16f), kSkin, C(0.2f, 0.42f, 0.88f), "Mesh/CharCap"}},
    {"Rooftops", {{"color", C(0.8f, 0.76f, 0.69f)}, {"smoothness", 0.15f}}, C(1.0f, 1.0f, 1.0f),
     {C(0.88f, 0.13f, 0.2f), C(0.13f, 0.13f, 0.16f), kSkin, C(0.1f, 0.1f, 0.12f), "Mesh/CharBeanie"},
     {C(1.0f, 0.85f, 0.2f), C(0.48f, 0.5f, 0.56f), kSkin, C(0.96f, 0.96f, 0.96f), "Mesh/CharCap"}},
    {"Docks", {{"color", C(0.2f, 0.46f, 0.5f)}, {"smoothness", 0.4f}, {"metallic", 0.3f}}, C(1.0f, 1.0f, 1.0f),
     {C(0.92f, 0.2f, 0.15f), C(0.12f, 0.16f, 0.32f), kSkin, C(0.13f, 0.2f, 0.4f), "Mesh/CharBeanie"},
     {C(1.0f, 0.86f, 0.1f), C(0.16f, 0.32f, 0.22f), kSkin, C(1.0f, 0.78f, 0.05f), "Mesh/CharSouwester"}},
    {"Snowfield", {{"color", C(0.55f, 0.38f, 0.25f)}, {"smoothness", 0.1f}}, C(1.0f, 1.0f, 1.0f),
     {C(0.86f, 0.1f, 0.14f), C(0.24f, 0.25f, 0.3f), kSkin, C(0.88f, 0.87f, 0.84f), "Mesh/CharFurHat"},
     {C(1.0f, 0.84f, 0.15f), C(0.2f, 0.36f, 0.78f), kSkin, C(0.2f, 0.45f, 0.92f), "Mesh/CharBeanie"}},
};

// ---- the character skins: for skin i, the headwear "Skin/i" (flies off when the
//      shooter breaks), the shooter's body "SkinShot/i", its pieces "SkinCrash/i" and the
//      thrower's body "SkinBoom/i". Shirts are never the enemies' red nor the hostages'
//      yellow, so the player's character never reads as a target.

Json Material(Json colour, float smoothness = 0.3f, float metallic = 0.0f, Json emission = Json()) {
  Json m = {{"color", std::move(colour)}, {"smoothness", smoothness}};
  if (metallic > 0.0f) m["metallic"] = metallic;
  if (!emission.is_null()) m["emission"] = std::move(emission);
  return m;
}

struct Headwear {
  const char* name;
  const char* mesh;
  Json material;
};

struct CharacterSkin {
  const char* name;  // for the designer; the game knows skins by index
  Json shirt, trousers, skin, accent;  // accent: the thrower's belt
  std::vector<Headwear> headwear;      // the first piece carries the collider
};

std::vector<CharacterSkin> CharacterSkins() {
  const Json tan = C(0.8f, 0.58f, 0.4f), brown = C(0.55f, 0.37f, 0.25f), deep = C(0.45f, 0.3f, 0.2f);
  const Json black = C(0.06f, 0.06f, 0.08f);
  return {
      {"Ranger", C(0.18f, 0.76f, 0.42f), C(0.14f, 0.22f, 0.46f), kSkin, C(0.1f, 0.5f, 0.26f),
       {{"Helmet", "Mesh/CharHelmet", Material(C(0.1f, 0.5f, 0.26f))}}},
      {"Agent", C(0.17f, 0.18f, 0.22f), C(0.1f, 0.1f, 0.12f), brown, C(0.85f, 0.85f, 0.88f),
       {{"Fedora", "Mesh/CharFedora", Material(C(0.14f, 0.14f, 0.16f))},
        {"Band", "Mesh/CharHatBand", Material(C(0.88f, 0.88f, 0.9f))},
        {"Glasses", "Mesh/CharSunglasses", Material(black, 0.9f, 0.4f)}}},
      {"Ninja", C(0.22f, 0.17f, 0.4f), C(0.12f, 0.1f, 0.22f), kSkin, C(0.55f, 0.75f, 1.0f),
       {{"Hood", "Mesh/CharHood", Material(C(0.16f, 0.13f, 0.3f))},
        {"EyeSlit", "Mesh/CharEyeSlit", Material(kSkin)},
        {"Eyes", "Mesh/CharEyes", Material(black, 0.8f)},
        {"Headband", "Mesh/CharHeadband", Material(C(0.55f, 0.75f, 1.0f))}}},
      {"Knight", C(0.22f, 0.45f, 0.9f), C(0.52f, 0.54f, 0.58f), kSkin, C(0.85f, 0.86f, 0.9f),
       {{"Helm", "Mesh/CharKnightHelm", Material(C(0.8f, 0.82f, 0.86f), 0.7f, 0.8f)},
        {"Slit", "Mesh/CharVisorSlit", Material(black)},
        {"Plume", "Mesh/CharPlume", Material(C(0.2f, 0.4f, 0.95f))}}},
      {"Viking", C(0.52f, 0.34f, 0.2f), C(0.3f, 0.23f, 0.16f), C(0.98f, 0.8f, 0.68f), C(0.78f, 0.52f, 0.22f),
       {{"Helmet", "Mesh/CharVikingHelmet", Material(C(0.62f, 0.64f, 0.68f), 0.6f, 0.7f)},
        {"Horns", "Mesh/CharHorns", Material(C(0.96f, 0.93f, 0.84f))},
        {"Beard", "Mesh/CharBeard", Material(C(0.86f, 0.44f, 0.13f))}}},
      {"Pirate", C(0.94f, 0.92f, 0.87f), C(0.16f, 0.2f, 0.42f), tan, C(0.16f, 0.2f, 0.42f),
       {{"Hat", "Mesh/CharBicorne", Material(C(0.1f, 0.1f, 0.12f))},
        {"Badge", "Mesh/CharBadge", Material(C(0.96f, 0.96f, 0.96f))},
        {"Patch", "Mesh/CharEyePatch", Material(black)}}},
      {"Astronaut", C(0.93f, 0.94f, 0.96f), C(0.7f, 0.72f, 0.76f), kSkin, C(0.95f, 0.5f, 0.15f),
       {{"Helmet", "Mesh/CharSpaceHelmet", Material(C(0.97f, 0.97f, 0.98f), 0.5f)},
        {"Visor", "Mesh/CharSpaceVisor", Material(C(0.12f, 0.24f, 0.55f), 0.95f, 0.5f, C(0.02f, 0.06f, 0.14f))}}},
      {"Cowboy", C(0.2f, 0.56f, 0.52f), C(0.42f, 0.28f, 0.16f), C(0.72f, 0.5f, 0.34f), C(0.3f, 0.18f, 0.1f),
       {{"Hat", "Mesh/CharCowboyHat", Material(C(0.64f, 0.43f, 0.23f))},
        {"Band", "Mesh/CharHatBand", Material(C(0.28f, 0.16f, 0.08f))}}},
      {"King", C(0.52f, 0.2f, 0.68f), C(0.95f, 0.93f, 0.88f), C(0.95f, 0.76f, 0.6f), C(1.0f, 0.8f, 0.25f),
       {{"Crown", "Mesh/CharCrown", Material(C(1.0f, 0.78f, 0.22f), 0.8f, 0.8f)},
        {"Gems", "Mesh/CharCrownGems", Material(C(0.2f, 0.5f, 1.0f), 0.9f, 0.0f, C(0.05f, 0.15f, 0.4f))}}},
      {"Wizard", C(0.14f, 0.2f, 0.55f), C(0.12f, 0.14f, 0.32f), C(0.96f, 0.8f, 0.68f), C(0.95f, 0.75f, 0.25f),
       {{"Hat", "Mesh/CharWizardHat", Material(C(0.2f, 0.26f, 0.68f))},
        {"Band", "Mesh/CharWizardBand", Material(C(0.95f, 0.75f, 0.25f), 0.7f, 0.6f)},
        {"Beard", "Mesh/CharLongBeard", Material(C(0.95f, 0.95f, 0.95f))}}},
      {"Robot", C(0.55f, 0.6f, 0.66f), C(0.3f, 0.32f, 0.36f), kSkin, C(0.2f, 0.95f, 1.0f),
       {{"Head", "Mesh/CharRobotHead", Material(C(0.72f, 0.76f, 0.82f), 0.7f, 0.8f)},
        {"Lights", "Mesh/CharRobotLights", Material(C(0.25f, 0.95f, 1.0f), 0.8f, 0.0f, C(0.1f, 0.6f, 0.7f))}}},
      {"DJ", C(0.95f, 0.35f, 0.65f), C(0.15f, 0.15f, 0.2f), deep, C(0.1f, 0.85f, 0.9f),
       {{"Hair", "Mesh/CharHair", Material(C(0.16f, 0.1f, 0.07f))},
        {"Headphones", "Mesh/CharHeadphones", Material(C(0.1f, 0.85f, 0.9f), 0.6f)}}},
  };
}

// A node drawn with a built-in primitive, scaled and turned (the thrower's body).
Json PrimitivePart(const std::string& name, const std::string& primitive, Json colour, vec3 pos, vec3 rot, vec3 scale) {
  Json n = Node(name, pos, 11);
  if (rot != vec3(0.0f)) n["rotation"] = V(rot);
  n["scale"] = V(scale);
  AddAll(n, Renderer("Primitive/" + primitive, std::move(colour)));
  return n;
}

// The thrower's body: its head where the shooter's is (1.76 up), so the skin's headwear
// (placed from the feet) sits on it; its right arm raised to throw.
Json ThrowerBody(const std::string& name, const CharacterSkin& s) {
  Json body = Node(name, vec3(0.0f), 11);
  body["children"].push_back(PrimitivePart("Legs", "Capsule", s.trousers, {0.0f, 0.45f, 0.0f}, vec3(0.0f), {0.45f, 0.45f, 0.35f}));
  body["children"].push_back(PrimitivePart("Torso", "Capsule", s.shirt, {0.0f, 1.1f, 0.0f}, vec3(0.0f), {0.6f, 0.45f, 0.42f}));
  body["children"].push_back(Part("Head", vec3(0.0f, 1.76f, 0.0f), "Mesh/CharHead", s.skin, 11));
  body["children"].push_back(PrimitivePart("Belt", "Cube", s.accent, {0.0f, 0.8f, 0.0f}, vec3(0.0f), {0.62f, 0.08f, 0.44f}));
  body["children"].push_back(PrimitivePart("ArmL", "Capsule", s.shirt, {-0.38f, 1.1f, 0.05f}, {0.0f, 0.0f, 20.0f}, {0.16f, 0.32f, 0.16f}));
  body["children"].push_back(
      PrimitivePart("ArmR", "Capsule", s.shirt, {0.38f, 1.35f, -0.1f}, {-40.0f, 0.0f, -150.0f}, {0.16f, 0.32f, 0.16f}));
  body["children"].push_back(PrimitivePart("HandR", "Sphere", s.skin, {0.45f, 1.62f, -0.2f}, vec3(0.0f), vec3(0.14f)));
  body["children"].push_back(
      PrimitivePart("Satchel", "Cube", C(0.55f, 0.35f, 0.2f), {-0.25f, 0.85f, -0.25f}, vec3(0.0f), {0.25f, 0.25f, 0.12f}));
  return body;
}

void WriteCharacterSkins(const std::filesystem::path& assets) {
  const std::vector<CharacterSkin> skins = CharacterSkins();
  for (size_t i = 0; i < skins.size(); ++i) {
    const CharacterSkin& s = skins[i];
    const Look look{s.shirt, s.trousers, s.skin, Json(), ""};

    Json head = Node(fmt::format("Skin{}", i));
    head["components"].push_back({{"type", "Rigidbody"}, {"mass", 0.2f}, {"isKinematic", true}, {"useGravity", false}});
    for (size_t k = 0; k < s.headwear.size(); ++k) {
      Json piece = Node(s.headwear[k].name, vec3(0.0f, 1.9f, 0.0f));
      piece["components"].push_back({{"type", "MeshFilter"}, {"mesh", s.headwear[k].mesh}});
      piece["components"].push_back({{"type", "MeshRenderer"}, {"material", s.headwear[k].material}});
      if (k == 0) piece["components"].push_back({{"type", "SphereCollider"}, {"enabled", false}, {"radius", 0.28f}});
      head["children"].push_back(piece);
    }
    Save(assets, fmt::format("Skin/{}", i), head);

    Json body = Node(fmt::format("SkinShot{}", i));
    for (const CharPart& p : kShooterParts) body["children"].push_back(Part(p.name, p.pos, p.mesh, Colour(look, p.colour)));
    Save(assets, fmt::format("SkinShot/{}", i), body);

    Save(assets, fmt::format("SkinCrash/{}", i), PieceSet(fmt::format("SkinCrash{}", i), kShooterParts, look, false));
    Save(assets, fmt::format("SkinBoom/{}", i), ThrowerBody(std::to_string(i), s));
  }
}

void WritePrefabs(const std::filesystem::path& assets, const std::vector<Shard>& shards) {
  const Look enemy{C(0.92f, 0.2f, 0.18f), C(0.22f, 0.22f, 0.27f), kSkin, C(0.12f, 0.12f, 0.14f), "Mesh/CharHelmet"};
  const Look hostage{C(1.0f, 0.8f, 0.16f), C(0.2f, 0.45f, 0.92f), kSkin, C(0.48f, 0.3f, 0.12f), "Mesh/CharHelmet"};

  Save(assets, "Person/EnemyA", Character("EnemyA", enemy, false, false));
  Save(assets, "Person/EHostageA", Character("EHostageA", hostage, true, false));
  Save(assets, "Person/EnemyKeyA", Character("EnemyKeyA", enemy, false, true));
  // A second key in the same level needs its own id.
  Save(assets, "Person/EnemyKeyB", Character("EnemyKeyB", enemy, false, true, 1));
  Save(assets, "Key/Key", KeyModel());
  Save(assets, "Chest/Chest", ChestModel());
  // The same characters dressed for each arena theme: clothes and hats only.
  for (const ArenaDress& arena : kArenaDresses) {
    Save(assets, "Person/EnemyA_" + arena.suffix, Character("EnemyA_" + arena.suffix, arena.enemy, false, false));
    Save(assets, "Person/EHostageA_" + arena.suffix, Character("EHostageA_" + arena.suffix, arena.hostage, true, false));
    Save(assets, "Person/EnemyKeyA_" + arena.suffix, Character("EnemyKeyA_" + arena.suffix, arena.enemy, false, true));
    Save(assets, "Person/EnemyKeyB_" + arena.suffix, Character("EnemyKeyB_" + arena.suffix, arena.enemy, false, true, 1));
  }

  WriteCharacterSkins(assets);

  // ---- the shooter and the gun skins ----
  {
    Json root = Node("Player");
    root["components"].push_back({{"type", "Rigidbody"}, {"mass", 1.0f}, {"constraints", 112}, {"angularDrag", 0.5f}});
    root["components"].push_back(
        {{"type", "CapsuleCollider"}, {"center", V(vec3(0.0f, 1.0f, 0.0f))}, {"radius", 0.36f}, {"height", 2.0f}});
    root["components"].push_back({{"type", "PlayerCtl"}, {"matType", 0}, {"crashSpeed", 6.0f}, {"crashSoundId", 103},
                                  {"rigidbody", Ref("")}, {"sourceCollider", Ref("")}, {"muzzlePos", Ref("Muzzle")},
                                  {"lineRender", Ref("AimLine")}, {"skinRoot", Ref("SkinRoot")},
                                  {"bodyRoot", Ref("BodyRoot")}, {"gunRoot", Ref("GunRoot")},
                                  {"splitMeshRoot", Ref("SplitMeshRoot")}, {"laserTargetEffect", Ref("LaserLight")},
                                  {"muzzleFlash", Ref("MuzzleFlash")}, {"useNewController", false}});
    root["children"].push_back(Node("SkinRoot"));
    root["children"].push_back(Node("BodyRoot"));
    root["children"].push_back(Node("GunRoot", vec3(0.0f, 1.14f, 0.25f)));
    root["children"].push_back(Node("SplitMeshRoot"));
    root["children"].push_back(Node("Muzzle", vec3(0.0f, 1.2f, 0.6f)));
    Json line = Node("AimLine");
    line["components"].push_back({{"type", "LineRenderer"}, {"enabled", false}, {"startWidth", 0.05f}, {"endWidth", 0.03f},
                                  {"startColor", C(1.0f, 0.15f, 0.1f, 0.95f)}, {"endColor", C(1.0f, 0.15f, 0.1f, 0.2f)},
                                  {"useWorldSpace", true}});
    root["children"].push_back(line);
    // A small red point light where the aim line ends.
    Json light = Node("LaserLight", vec3(0.0f, 1.2f, 3.0f));
    light["components"].push_back({{"type", "Light"}, {"enabled", false}, {"lightType", 1}, {"color", C(1.0f, 0.2f, 0.15f)},
                                   {"intensity", 2.5f}, {"range", 2.0f}, {"shadows", 0}});
    root["children"].push_back(light);
    root["children"].push_back(MuzzleFlash());
    Save(assets, "Person/Player", root);

    // The gun skins share one model in their own finishes; the first is the one owned
    // from the start.
    const Json finishes[] = {C(0.24f, 0.26f, 0.3f), C(0.85f, 0.2f, 0.2f), C(0.2f, 0.5f, 0.95f), C(0.95f, 0.75f, 0.15f),
                             C(0.3f, 0.8f, 0.4f),   C(0.65f, 0.3f, 0.85f), C(0.95f, 0.5f, 0.15f), C(0.9f, 0.9f, 0.92f),
                             C(0.1f, 0.1f, 0.12f),  C(0.95f, 0.45f, 0.7f)};
    for (int i = 0; i < 10; ++i) {
      const std::string id = fmt::format("gun{:02}", i + 1);
      Json gun = Node(id);
      AddAll(gun, Renderer("Mesh/Gun01", finishes[i], 0.7f));
      gun["components"][1]["material"]["metallic"] = 0.6f;
      gun["components"].push_back({{"type", "Rigidbody"}, {"mass", 0.3f}, {"isKinematic", true}, {"useGravity", false}});
      gun["components"].push_back({{"type", "BoxCollider"}, {"enabled", false}, {"center", V(vec3(0.0f, 0.0f, 0.13f))},
                                   {"size", V(vec3(0.1f, 0.25f, 0.42f))}});
      Save(assets, "SkinGun/" + id, gun);
    }
  }

  // ---- the bullet and its impact effects ----
  {
    Json bullet = Node("Bullet");
    bullet["components"].push_back({{"type", "BulletCtl"}, {"trail", Ref("")}});
    // A saturated orange streak: a pale glowing one washed out to white on the floor.
    bullet["components"].push_back({{"type", "TrailRenderer"}, {"time", 0.3f}, {"startWidth", 0.16f}, {"endWidth", 0.0f},
                                    {"startColor", C(1.0f, 0.55f, 0.08f)}, {"endColor", C(0.95f, 0.15f, 0.05f, 0.0f)},
                                    {"additive", false}});
    Json ball = Part("Ball", vec3(0.0f), "Primitive/Sphere", C(1.0f, 0.92f, 0.45f));
    ball["scale"] = V(vec3(0.14f));
    ball["components"][1]["material"]["emission"] = C(1.0f, 0.8f, 0.3f);
    ball["components"][1]["castShadows"] = false;
    bullet["children"].push_back(ball);
    Save(assets, "Item/Bullet", bullet);

    Json sand = Node("BulletEffectSand");
    sand["components"].push_back({{"type", "ParticleSystem"}, {"playOnAwake", false}, {"duration", 0.3f}, {"burstCount", 14},
                                  {"maxParticles", 32}, {"startLifetime", Json::array({0.3f, 0.6f})},
                                  {"startSpeed", Json::array({1.5f, 3.5f})}, {"startSize", 0.14f}, {"endSize", 0.03f},
                                  {"startColor", C(0.92f, 0.8f, 0.58f)}, {"endColor", C(0.85f, 0.72f, 0.5f, 0.0f)},
                                  {"gravityModifier", 0.6f}, {"drag", 1.5f}, {"shape", 0}, {"coneAngle", 35.0f},
                                  {"additive", false}});
    AddImpactFlash(sand, C(1.0f, 0.9f, 0.7f));
    Save(assets, "Effect/BulletEffectSand", sand);

    Json metal = Node("BulletEffectMetal");
    metal["components"].push_back({{"type", "ParticleSystem"}, {"playOnAwake", false}, {"duration", 0.2f}, {"burstCount", 12},
                                   {"maxParticles", 24}, {"startLifetime", Json::array({0.15f, 0.35f})},
                                   {"startSpeed", Json::array({4.0f, 8.0f})}, {"startSize", 0.06f}, {"endSize", 0.0f},
                                   {"startColor", C(1.0f, 0.95f, 0.7f)}, {"endColor", C(1.0f, 0.5f, 0.1f, 0.0f)},
                                   {"gravityModifier", 1.0f}, {"shape", 0}, {"coneAngle", 45.0f}, {"additive", true},
                                   {"stretch", 0.05f}});
    AddImpactFlash(metal, C(1.0f, 0.85f, 0.5f));
    Save(assets, "Effect/BulletEffectMetal", metal);
  }

  // ---- walls, floor, boxes, bombs, glass ----
  {
    Save(assets, "Item/WallA", WallPrefab("WallA", {{"color", C(0.74f, 0.8f, 0.9f)}, {"smoothness", 0.2f}}));
    // A cool pastel floor, so red enemies, the green shooter and the orange trail stand out.
    Save(assets, "Environment/SGroundA", GroundPrefab("SGroundA", C(0.45f, 0.58f, 0.80f), ""));
    for (const ArenaDress& arena : kArenaDresses) {
      Save(assets, "Item/WallA_" + arena.suffix, WallPrefab("WallA_" + arena.suffix, arena.wall));
      Save(assets, "Environment/SGroundA_" + arena.suffix,
           GroundPrefab("SGroundA_" + arena.suffix, arena.floorColor, "Texture/Floor" + arena.suffix));
    }

    Json box = Node("RBoxA", vec3(0.0f), 9);
    AddAll(box, Renderer("Mesh/Crate", C(0.8f, 0.56f, 0.3f), 0.2f));
    box["components"].push_back({{"type", "Rigidbody"}, {"mass", 1.0f}, {"angularDrag", 0.3f}});
    box["components"].push_back({{"type", "BoxCollider"}, {"size", V(vec3(1.0f))}});
    box["components"].push_back({{"type", "SolidBox"}, {"matType", 2}, {"rigidbody", Ref("")}});
    Save(assets, "Item/RBoxA", box);

    Json bomb = Node("BombA", vec3(0.0f), 9);
    bomb["components"].push_back({{"type", "Rigidbody"}, {"mass", 1.0f}, {"angularDrag", 0.5f}});
    bomb["components"].push_back({{"type", "SphereCollider"}, {"radius", 0.4f}});
    bomb["components"].push_back({{"type", "Bomb"}, {"matType", 1}, {"crashSpeed", 6.0f}, {"rigidbody", Ref("")},
                                  {"meshRoot", Ref("Mesh")}, {"bombEffect", Ref("Explosion")}});
    Json mesh = Part("Mesh", vec3(0.0f), "Mesh/BombBody", C(0.16f, 0.16f, 0.2f), 9);
    mesh["components"][1]["material"]["smoothness"] = 0.7f;
    Json fuse = Part("Fuse", vec3(0.0f, 0.42f, 0.0f), "Mesh/BombFuse", C(0.95f, 0.25f, 0.15f), 9);
    fuse["components"][1]["material"]["emission"] = C(0.6f, 0.1f, 0.05f);
    mesh["children"].push_back(fuse);
    bomb["children"].push_back(mesh);
    Json fire = Node("Explosion", vec3(0.0f), 9);
    fire["components"].push_back({{"type", "ParticleSystem"}, {"playOnAwake", false}, {"duration", 0.4f}, {"burstCount", 60},
                                  {"maxParticles", 80}, {"startLifetime", Json::array({0.4f, 0.9f})},
                                  {"startSpeed", Json::array({3.0f, 9.0f})}, {"startSize", 0.6f}, {"endSize", 0.05f},
                                  {"startColor", C(1.0f, 0.85f, 0.3f)}, {"startColor2", C(1.0f, 0.45f, 0.1f)},
                                  {"endColor", C(0.5f, 0.2f, 0.1f, 0.0f)}, {"drag", 2.0f}, {"shape", 1}, {"radius", 0.3f},
                                  {"additive", true}});
    Json smoke = Node("Smoke", vec3(0.0f), 9);
    smoke["components"].push_back({{"type", "ParticleSystem"}, {"playOnAwake", false}, {"duration", 0.6f}, {"burstCount", 24},
                                   {"maxParticles", 32}, {"startLifetime", Json::array({0.8f, 1.6f})},
                                   {"startSpeed", Json::array({1.0f, 3.0f})}, {"startSize", 0.8f}, {"endSize", 1.6f},
                                   {"startColor", C(0.35f, 0.33f, 0.32f, 0.8f)}, {"endColor", C(0.5f, 0.5f, 0.5f, 0.0f)},
                                   {"gravityModifier", -0.2f}, {"drag", 1.0f}, {"shape", 2}, {"radius", 0.4f},
                                   {"additive", false}});
    fire["children"].push_back(smoke);
    bomb["children"].push_back(fire);
    Save(assets, "Item/BombA", bomb);

    Json glass = Node("GlassA");
    glass["components"].push_back({{"type", "Rigidbody"}, {"mass", 1.0f}, {"angularDrag", 0.5f}});
    glass["components"].push_back({{"type", "BoxCollider"}, {"center", V(vec3(0.0f, 1.0f, 0.0f))}, {"size", V(vec3(1.0f, 2.0f, 0.1f))}});
    Json glassCtl = {{"type", "Glass"}, {"matType", 3}, {"crashSpeed", 4.0f}, {"crashSoundId", 102},
                     {"rigidbody", Ref("")}, {"sourceCollider", Json::array({Ref("")})}, {"originalMeshRender", Ref("Pane")}};
    const Json paneMaterial = {{"color", C(0.62f, 0.86f, 1.0f, 0.35f)}, {"smoothness", 0.95f}, {"transparent", true}};
    const Json shardMaterial = {{"color", C(0.62f, 0.86f, 1.0f, 0.5f)}, {"smoothness", 0.95f}, {"transparent", true}};
    Json pane = Node("Pane");
    pane["components"].push_back({{"type", "MeshFilter"}, {"mesh", "Mesh/GlassPane"}});
    pane["components"].push_back({{"type", "MeshRenderer"}, {"castShadows", false}, {"material", paneMaterial}});
    glass["children"].push_back(pane);
    Json pieces = Node("Shards");
    Json renderers = Json::array(), bodies = Json::array(), colliders = Json::array();
    for (const Shard& s : shards) {
      pieces["children"].push_back(Piece(s.name, s.centre, "Mesh/" + s.name, Json(), s.size, 0.08f, shardMaterial));
      renderers.push_back(Ref("Shards/" + s.name));
      bodies.push_back(Ref("Shards/" + s.name));
      colliders.push_back(Ref("Shards/" + s.name));
    }
    glassCtl["splitMeshRenderers"] = renderers;
    glassCtl["rigidbodyList"] = bodies;
    glassCtl["colliders"] = colliders;
    glass["components"].push_back(glassCtl);
    glass["children"].push_back(pieces);
    Save(assets, "Item/GlassA", glass);
  }
}
}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assets = argc > 1 ? argv[1] : "assets";
  std::filesystem::path dir = assets / "Mesh";
  std::filesystem::create_directories(dir);

  // Characters, about 2 tall; parts centred on themselves (their places are in the
  // prefabs): legs 0..0.8, trunk 0.8..1.5, arms beside the trunk, head up to 2.
  Write(dir, "CharLeg", TaperedBox(vec3(0.2f, 0.0f, 0.24f), vec2(0.24f, 0.26f), 0.8f), "leg, 0.8 long");
  Write(dir, "CharTrunk", TaperedBox(vec3(0.5f, 0.0f, 0.3f), vec2(0.64f, 0.36f), 0.72f), "trunk, 0.72 high");
  Write(dir, "CharArm", TaperedBox(vec3(0.14f, 0.0f, 0.14f), vec2(0.18f, 0.18f), 0.62f), "arm, 0.62 long");
  Write(dir, "CharHead", Sphere(0.25f, 1, vec3(1.0f, 1.05f, 1.0f)), "head, 0.5 across");
  Write(dir, "CharHelmet", Sphere(0.28f, 1, vec3(1.0f, 0.55f, 1.0f)),
        "helmet over the head, centred on the head's centre");
  // Hats of the dressed characters, placed like the helmet (0.14 over the head's centre).
  {
    Mesh hardHat = Sphere(0.28f, 1, vec3(1.0f, 0.62f, 1.0f));
    hardHat.Append(Cylinder(0.36f, 0.03f, 16), vec3(0.0f, -0.05f, 0.0f));
    Write(dir, "CharHardHat", hardHat, "hard hat with a round brim");
    Mesh beanie = Sphere(0.27f, 1, vec3(1.0f, 0.78f, 1.0f)).Moved(vec3(0.0f, 0.02f, 0.0f));
    beanie.Append(Cylinder(0.285f, 0.09f, 12), vec3(0.0f, -0.08f, 0.0f));
    beanie.Append(Sphere(0.07f, 1), vec3(0.0f, 0.24f, 0.0f));
    Write(dir, "CharBeanie", beanie, "knitted beanie with a turned-up edge and a bobble");
    Mesh cap = Sphere(0.27f, 1, vec3(1.0f, 0.55f, 1.0f));
    cap.Append(Box(vec3(0.32f, 0.03f, 0.2f)), vec3(0.0f, -0.05f, 0.3f));
    Write(dir, "CharCap", cap, "cap with its visor forward (+Z)");
    Mesh furHat = Cylinder(0.3f, 0.3f, 12).Moved(vec3(0.0f, 0.06f, 0.0f));
    furHat.Append(Cylinder(0.2f, 0.06f, 10), vec3(0.0f, 0.23f, 0.0f));
    Write(dir, "CharFurHat", furHat, "tall fur hat");
    Mesh souwester = Sphere(0.28f, 1, vec3(1.0f, 0.62f, 1.0f));
    souwester.Append(Cylinder(0.42f, 0.03f, 16), vec3(0.0f, -0.07f, -0.04f));
    Write(dir, "CharSouwester", souwester, "rain hat with a wide brim, longer at the back");
  }
  // Headwear of the character skins, placed like the helmet (0.14 over the head's
  // centre, so the head's centre is at y = -0.14 and its face looks along +Z).
  WriteSkinHeadwear(dir);
  // The shooter holds its arms forward, level with the gun.
  Write(dir, "CharArmForward", AlongZ(TaperedBox(vec3(0.14f, 0.0f, 0.14f), vec2(0.16f, 0.16f), 0.5f)),
        "arm held forward, 0.5 long along +Z");
  // Key over an enemy's head: ring and bit.
  {
    Mesh key = AlongZ(Cylinder(0.12f, 0.05f, 8)).Moved(vec3(0.0f, 0.16f, 0.0f));
    key.Append(Box(vec3(0.05f, 0.26f, 0.05f)), vec3(0.0f, -0.06f, 0.0f));
    key.Append(Box(vec3(0.1f, 0.04f, 0.05f)), vec3(0.05f, -0.15f, 0.0f));
    Write(dir, "Key", key, "key carried over an enemy's head");
  }
  // The key chest: a box 1 wide, 0.6 high and 0.7 deep standing on its origin, its front
  // towards -Z; the lid a half-round 0.35 high whose hinge runs along the back top edge
  // (the lid's origin), so turning it about X opens it.
  {
    Write(dir, "ChestBody", Box(vec3(1.0f, 0.6f, 0.7f)).Moved(vec3(0.0f, 0.3f, 0.0f)), "chest box on its origin, front to -Z");
    Mesh trim = Box(vec3(1.04f, 0.08f, 0.74f)).Moved(vec3(0.0f, 0.56f, 0.0f));
    trim.Append(Box(vec3(1.04f, 0.08f, 0.74f)), vec3(0.0f, 0.04f, 0.0f));
    for (float x : {-0.3f, 0.3f}) trim.Append(Box(vec3(0.09f, 0.6f, 0.74f)), vec3(x, 0.3f, 0.0f));
    Write(dir, "ChestTrim", trim, "metal bands round the chest box");
    Write(dir, "ChestLid", HalfCylinderX(0.35f, 1.0f, 10).Moved(vec3(0.0f, 0.0f, -0.35f)), "chest lid, hinge at its origin");
    Mesh lidTrim = HalfCylinderX(0.37f, 0.09f, 10).Moved(vec3(-0.3f, 0.0f, -0.35f));
    lidTrim.Append(HalfCylinderX(0.37f, 0.09f, 10), vec3(0.3f, 0.0f, -0.35f));
    Write(dir, "ChestLidTrim", lidTrim, "metal bands over the chest lid");
    Mesh lock = Box(vec3(0.16f, 0.2f, 0.05f));
    lock.Append(Box(vec3(0.05f, 0.07f, 0.02f)), vec3(0.0f, -0.02f, -0.03f));
    Write(dir, "ChestLock", lock, "lock plate on the lid's front edge");
    // The dark inside, seen once the lid is up: a plate just over the box's top and one
    // under the lid's flat side.
    Write(dir, "ChestInside", Box(vec3(0.92f, 0.01f, 0.62f)).Moved(vec3(0.0f, 0.605f, 0.0f)), "inside of the open chest box");
    Write(dir, "ChestLidInside", Box(vec3(0.94f, 0.01f, 0.64f)).Moved(vec3(0.0f, -0.006f, -0.35f)),
          "underside of the chest lid");
  }
  // The first gun: grip at the origin, barrel to +0.35 along Z (the muzzle).
  {
    Mesh gun = Box(vec3(0.1f, 0.14f, 0.26f)).Moved(vec3(0.0f, 0.03f, 0.08f));
    gun.Append(AlongZ(Cylinder(0.035f, 0.16f, 8)), vec3(0.0f, 0.06f, 0.27f));
    gun.Append(Box(vec3(0.07f, 0.14f, 0.08f)), vec3(0.0f, -0.08f, 0.0f));
    Write(dir, "Gun01", gun, "first gun, muzzle 0.35 ahead of the grip");
  }
  // Bomb, 0.8 across, with a fuse on top.
  Write(dir, "BombBody", Sphere(0.4f, 1), "bomb body, 0.8 across");
  Write(dir, "BombFuse", Cylinder(0.07f, 0.16f, 8), "bomb fuse cap");
  // The glass pane: 1 wide, 2 high, 0.1 thick, standing on its origin.
  Write(dir, "GlassPane", Box(vec3(1.0f, 2.0f, 0.1f)).Moved(vec3(0.0f, 1.0f, 0.0f)), "whole pane on its origin");
  const std::vector<Shard> shards = WriteGlassShards(dir);
  // A crate with a raised frame on each face.
  {
    Mesh crate = Box(vec3(0.92f, 0.92f, 0.92f));
    for (int axis = 0; axis < 3; ++axis) {
      for (int sx = -1; sx <= 1; sx += 2) {
        for (int sy = -1; sy <= 1; sy += 2) {
          vec3 size(1.0f), at(0.0f);
          int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
          size[a1] = 0.1f;
          size[a2] = 0.1f;
          at[a1] = sx * 0.45f;
          at[a2] = sy * 0.45f;
          crate.Append(Box(size), at);
        }
      }
    }
    Write(dir, "Crate", crate, "1 x 1 x 1 crate with framed edges");
  }
  // Scenery around the arenas (no colliders): a pine tree standing on its origin, about
  // 3.2 tall, and a boulder 1 across resting on its origin.
  {
    Mesh tree = Cylinder(0.14f, 0.6f, 6).Moved(vec3(0.0f, 0.3f, 0.0f));
    tree.Append(Cone(1.0f, 1.4f, 8), vec3(0.0f, 0.5f, 0.0f));
    tree.Append(Cone(0.78f, 1.2f, 8), vec3(0.0f, 1.25f, 0.0f));
    tree.Append(Cone(0.55f, 1.0f, 8), vec3(0.0f, 2.0f, 0.0f));
    Write(dir, "PineTree", tree, "pine tree of three tiers on a short trunk, 3 tall");
    Write(dir, "Boulder", Sphere(0.5f, 1, vec3(1.0f, 0.62f, 0.85f)).Moved(vec3(0.0f, 0.22f, 0.0f)),
          "low boulder 1 across, resting on its origin");
  }
  // The floor: 64 x 64, its top at y = 0.
  Write(dir, "Floor", Box(vec3(64.0f, 1.0f, 64.0f)).Moved(vec3(0.0f, -0.5f, 0.0f)), "floor slab, top at 0");

  WritePrefabs(assets, shards);
  return 0;
}
