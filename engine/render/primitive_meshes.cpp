/*
 * Builds the named shapes as triangles with normals and texture coordinates. MakePrimitiveMesh
 * picks a builder by name; the builders send their triangles through Quad or Oriented, which
 * compare the cross product of two edges with the wanted normal and swap two corners when they
 * disagree, so a builder may list corners in either direction. Sphere and Capsule only trace a
 * half outline and let Revolve sweep it around Y. The name and Finish come last, once the
 * triangles are in.
 */
#include "engine/render/primitive_meshes.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

MeshVertex V(Vector3 p, Vector3 n, Vector2 uv) { return MeshVertex{p, n, n, uv}; }

// Quad a-b-c-d given counter-clockwise as seen from outside in a right-handed view; our
// winding rule wants the cross product outward, which this order gives.
void Quad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  Vector3 cross = glm::cross(b - a, c - a);
  // Swapping b and d reverses the loop while a and c stay, so both triangles still share the a-c
  // diagonal. Texture coordinates belong to the places in the loop and change corners with the
  // swap.
  if (glm::dot(cross, n) < 0.0f) std::swap(b, d);
  m.AddTriangle(V(a, n, {0, 0}), V(b, n, {1, 0}), V(c, n, {1, 1}));
  m.AddTriangle(V(a, n, {0, 0}), V(c, n, {1, 1}), V(d, n, {0, 1}));
}

// Adds one triangle wound towards the sum of its corner normals. Whole vertices are swapped, so
// each keeps its normal and texture coordinates.
void Oriented(MeshData& m, MeshVertex a, MeshVertex b, MeshVertex c) {
  Vector3 cross = glm::cross(b.position - a.position, c.position - a.position);
  Vector3 n = a.normal + b.normal + c.normal;
  if (glm::dot(cross, n) < 0.0f) std::swap(b, c);
  m.AddTriangle(a, b, c);
}

MeshData Cube() {
  MeshData m;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float s : {-1.0f, 1.0f}) {
      Vector3 n{0.0f};
      n[axis] = s;
      Vector3 u{0.0f}, w{0.0f};
      // u and w are the next two axes in cyclic order: for axis 0 they are Y and Z, whose cross
      // product is +X. That suits s = 1; for s = -1 Quad turns the winding.
      u[(axis + 1) % 3] = h;
      w[(axis + 2) % 3] = h;
      Vector3 c = n * h;
      Quad(m, c - u - w, c + u - w, c + u + w, c - u + w, n);
    }
  }
  return m;
}

// A surface of revolution about Y: profile points (radius, y) from bottom to top.
MeshData Revolve(const std::vector<Vector2>& profile, int segments, bool smooth) {
  MeshData m;
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
      Vector2 p0 = profile[i], p1 = profile[i + 1];
      auto at = [](Vector2 p, float a) { return Vector3{p.x * std::cos(a), p.y, p.x * std::sin(a)}; };
      Vector3 q00 = at(p0, a0), q01 = at(p0, a1), q10 = at(p1, a0), q11 = at(p1, a1);
      auto normalAt = [&](Vector2 p, float a, size_t idx) {
        // Sphere-like profiles: the normal follows the profile's slope.
        Vector2 prev = profile[idx > 0 ? idx - 1 : idx], next = profile[std::min(idx + 1, profile.size() - 1)];
        // The tangent joins the neighbouring profile points, or starts or ends at the point itself
        // at the profile's ends. Turned by 90 degrees and flipped to a non-negative x, it points
        // away from the axis.
        Vector2 t = next - prev;
        Vector2 n2 = glm::normalize(Vector2{t.y, -t.x});
        if (n2.x < 0) n2 = -n2;
        return glm::normalize(Vector3{n2.x * std::cos(a), n2.y, n2.x * std::sin(a)});
      };
      float v0 = static_cast<float>(i) / (profile.size() - 1), v1 = static_cast<float>(i + 1) / (profile.size() - 1);
      float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
      if (smooth) {
        MeshVertex a{q00, normalAt(p0, a0, i), {}, {u0, v0}}, b{q01, normalAt(p0, a1, i), {}, {u1, v0}};
        MeshVertex c{q11, normalAt(p1, a1, i + 1), {}, {u1, v1}}, d{q10, normalAt(p1, a0, i + 1), {}, {u0, v1}};
        // At a pole the two points of one edge coincide and the triangle on that edge has no area,
        // so it is left out. Sphere's 12 rings and 20 segments thus give 480 - 40 = 440 triangles.
        if (glm::distance(q00, q01) > 1e-6f) Oriented(m, a, b, c);
        if (glm::distance(q10, q11) > 1e-6f) Oriented(m, a, c, d);
      } else {
        Vector3 mid = (q00 + q01 + q10 + q11) * 0.25f;
        Vector3 n = glm::normalize(Vector3{mid.x, 0.0f, mid.z});
        Quad(m, q00, q01, q11, q10, n);
      }
    }
  }
  return m;
}

MeshData Sphere() {
  std::vector<Vector2> profile;
  const int rings = 12;
  for (int i = 0; i <= rings; ++i) {
    float a = -kPi / 2 + kPi * i / rings;
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
  // The float cosine of a quarter turn is not exactly 0; this puts the poles on the axis.
  profile.front().x = profile.back().x = 0.0f;
  return Revolve(profile, 20, true);
}

// Traces two quarter circles of seven points each, centred at y -0.5 and 0.5. The step from the
// last lower point to the first upper one forms the straight wall.
MeshData Capsule() {
  std::vector<Vector2> profile;
  const int half = 6;
  for (int i = 0; i <= half; ++i) {
    float a = -kPi / 2 + (kPi / 2) * i / half;
    profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
  }
  for (int i = 0; i <= half; ++i) {
    float a = (kPi / 2) * i / half;
    profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  profile.front().x = profile.back().x = 0.0f;
  return Revolve(profile, 20, true);
}

MeshData Cylinder() {
  const int segments = 20;
  MeshData m;
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
    Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    Vector3 b0 = n0 * 0.5f + Vector3{0, -1, 0}, b1 = n1 * 0.5f + Vector3{0, -1, 0};
    Vector3 t0 = b0 + Vector3{0, 2, 0}, t1 = b1 + Vector3{0, 2, 0};
    float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
    Oriented(m, {b0, n0, {}, {u0, 0}}, {b1, n1, {}, {u1, 0}}, {t1, n1, {}, {u1, 1}});
    Oriented(m, {b0, n0, {}, {u0, 0}}, {t1, n1, {}, {u1, 1}}, {t0, n0, {}, {u0, 1}});
    Vector3 up{0, 1, 0}, down{0, -1, 0};
    // The cap corners get vertical normals of their own, so the rim stays a hard edge against the
    // smooth side.
    Oriented(m, V({0, 1, 0}, up, {0.5f, 0.5f}), V(t0, up, {0, 0}), V(t1, up, {1, 0}));
    Oriented(m, V({0, -1, 0}, down, {0.5f, 0.5f}), V(b0, down, {0, 0}), V(b1, down, {1, 0}));
  }
  return m;
}

MeshData Plane() {
  MeshData m;
  const int cells = 10;
  Vector3 n{0, 1, 0};
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      // Cells are 1 unit wide: i = 3 spans x from -2 to -1 and u from 0.3 to 0.4.
      float x0 = -5.0f + i, x1 = x0 + 1, z0 = -5.0f + j, z1 = z0 + 1;
      Vector2 uv0{static_cast<float>(i) / cells, static_cast<float>(j) / cells};
      Vector2 uv1 = uv0 + Vector2{1.0f / cells};
      Oriented(m, V({x0, 0, z0}, n, uv0), V({x1, 0, z0}, n, {uv1.x, uv0.y}), V({x1, 0, z1}, n, uv1));
      Oriented(m, V({x0, 0, z0}, n, uv0), V({x1, 0, z1}, n, uv1), V({x0, 0, z1}, n, {uv0.x, uv1.y}));
    }
  }
  return m;
}

MeshData QuadMesh() {
  MeshData m;
  Vector3 n{0, 0, -1};
  // These corners wind towards +Z, so with n at -Z Oriented swaps the last two.
  Oriented(m, V({-0.5f, -0.5f, 0}, n, {0, 0}), V({0.5f, -0.5f, 0}, n, {1, 0}), V({0.5f, 0.5f, 0}, n, {1, 1}));
  Oriented(m, V({-0.5f, -0.5f, 0}, n, {0, 0}), V({0.5f, 0.5f, 0}, n, {1, 1}), V({-0.5f, 0.5f, 0}, n, {0, 1}));
  return m;
}

}  // namespace

std::optional<MeshData> MakePrimitiveMesh(std::string_view name) {
  MeshData m;
  if (name == "Cube") m = Cube();
  else if (name == "Sphere") m = Sphere();
  else if (name == "Capsule") m = Capsule();
  else if (name == "Cylinder") m = Cylinder();
  else if (name == "Plane") m = Plane();
  else if (name == "Quad") m = QuadMesh();
  else return std::nullopt;
  m.name = "Primitive/" + std::string(name);
  m.Finish();
  return m;
}

}  // namespace engine
