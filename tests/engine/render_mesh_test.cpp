// Meshes: the OBJ reader and the built-in shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/mesh_library.h"
#include "engine/render/obj_loader.h"
#include "engine/render/primitive_meshes.h"
#include "engine/resources/resources.h"
#include "engine/temp_dir.h"

using namespace engine;

namespace {

// Every triangle winds with its cross product along its normals.
void ExpectOutwardWinding(const MeshData& mesh) {
  // Writing i + 2 on the left keeps the unsigned arithmetic from wrapping when the mesh has no
  // indices; the loop then simply does not run.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
    Vector3 cross = glm::cross(b.position - a.position, c.position - a.position);
    // The three normals are added so that smooth shapes, whose corner normals differ, are judged
    // by their overall direction. A triangle without area has a zero cross product and fails too.
    // The ASSERT leaves only this helper, so the calling test carries on.
    ASSERT_GT(glm::dot(cross, a.normal + b.normal + c.normal), 0.0f) << mesh.name << " triangle " << i / 3;
  }
}

TEST(ObjLoaderTest, ReadsFacesOfEveryCornerForm) {
  const char* text = R"(# a unit square and a triangle
o Square
v 0 0 0
v 1 0 0
v 1 0 1
v 0 0 1
vt 0 0
vt 1 1
vn 0 1 0
f 1/1/1 4/2/1 3//1 2/1/1
s off
usemtl Red
f -4 -3 -2
)";
  std::string error;
  // The last face counts back from the newest of four vertices, so -4 -3 -2 means 1 2 3. The first
  // face mixes corners with and without a texture point, and the "s" and "usemtl" lines must not
  // stop the reading.
  auto mesh = ParseObj(text, "Mesh/Square.obj", &error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(mesh->indices.size(), 9u);  // a quad as two triangles, then one more
  EXPECT_EQ(mesh->boundsMin, Vector3(0, 0, 0));
  EXPECT_EQ(mesh->boundsMax, Vector3(1, 0, 1));
  // The quad starts 1, 4, 3: (0,0,1) x (1,0,1) = (0,1,0), which agrees with its given normal.
  ExpectOutwardWinding(*mesh);
  // The last face has no normals: flat, from its winding (1,2,3 turns towards -Y).
  EXPECT_NEAR(mesh->vertices.back().normal.y, -1.0f, 1e-5f);
}

TEST(ObjLoaderTest, GivenNormalsTurnTrianglesTheRightWayOut) {
  // Wound the "wrong" way for our rule, but with normals saying up.
  auto mesh = ParseObj("v 0 0 0\nv 1 0 0\nv 0 0 1\nvn 0 1 0\nf 1//1 2//1 3//1\n", "Mesh/Tri.obj", nullptr);
  ASSERT_TRUE(mesh);
  // The corners as written give (1,0,0) x (0,0,1) = (0,-1,0), against the normal, so this passes
  // only if the parser reorders them.
  ExpectOutwardWinding(*mesh);
  // The given normal must survive: the winding is turned to suit it, not the other way round.
  EXPECT_NEAR(mesh->vertices[0].normal.y, 1.0f, 1e-6f);
}

TEST(ObjLoaderTest, DamagedFilesNameTheLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"v 0 0 0\nv 1 0\n", "Mesh/Bad.obj line 2: 'v' needs 3 numbers"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "Mesh/Bad.obj line 4: face corner '4' names no vertex"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/5 2 3\n", "Mesh/Bad.obj line 4: face corner '1/5' names no texture point"},
      {"v 0 0 0\nv 1 0 0\n\nf 1 2\n", "Mesh/Bad.obj line 4: a face needs at least three corners"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "Mesh/Bad.obj line 4: face corner '0' names no vertex"},
      {"v 0 0 0\n", "Mesh/Bad.obj: no faces"},
      {"v 0 0 0\nv 1 0 0\nv x 1 0\n", "Mesh/Bad.obj line 3: 'v' needs 3 numbers"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseObj(c.text, "Mesh/Bad.obj", &error));
    // The whole text is compared, so rewording a parser message means changing this table.
    EXPECT_EQ(error, c.expected);
  }
}

TEST(PrimitiveMeshTest, ShapesHaveTheirUnitSizesAndWindOutwards) {
  struct Case {
    const char* name;
    Vector3 min, max;
  };
  const Case cases[] = {
      {"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Plane", {-5, 0, -5}, {5, 0, 5}},
      {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    auto mesh = MakePrimitiveMesh(c.name);
    ASSERT_TRUE(mesh) << c.name;
    for (int axis = 0; axis < 3; ++axis) {
      // The 0.02 leaves room for round shapes, whose flat facets may stop just short of the true
      // radius.
      EXPECT_NEAR(mesh->boundsMin[axis], c.min[axis], 0.02f) << c.name;
      EXPECT_NEAR(mesh->boundsMax[axis], c.max[axis], 0.02f) << c.name;
    }
    ExpectOutwardWinding(*mesh);
  }
  // An unknown name gives an empty result, not a substitute shape.
  EXPECT_FALSE(MakePrimitiveMesh("Teapot"));
}

TEST(MeshLibraryTest, ShippedMeshesLoadRightWayOut) {
  auto folder = std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets" / "Mesh";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no meshes shipped yet";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".obj") continue;
    std::ifstream in(entry.path());
    // The extra parentheses around the first iterator stop this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto mesh = ParseObj(text, entry.path().filename().string(), &error);
    ASSERT_TRUE(mesh) << error;
    ExpectOutwardWinding(*mesh);
    ++checked;
  }
  // Without this count a folder holding no .obj file would pass with nothing tested.
  EXPECT_GT(checked, 0);
}

TEST(MeshLibraryTest, LoadsFromTheAssetFolderAndRefusesBadPaths) {
  testing_support::TempDir temp;
  const std::filesystem::path& root = temp.Path();
  std::filesystem::create_directories(root / "Mesh");
  std::ofstream(root / "Mesh" / "Wedge.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  std::ofstream(root / "Mesh" / "Broken.obj") << "v 0 0 0\nf 1 2 3\n";
  // The asset root is shared by the whole process, so it is kept here and put back at the end for
  // later tests.
  auto previous = Resources::AssetRoot();
  Resources::SetAssetRoot(root);
  MeshLibrary library;
  LogCapture log;
  EXPECT_NE(library.Get("Mesh/Wedge"), nullptr);
  // The same pointer must come back, so callers can compare meshes by address.
  EXPECT_EQ(library.Get("Mesh/Wedge"), library.Get("Mesh/Wedge")) << "loaded once";
  EXPECT_EQ(library.Get("Mesh/Broken"), nullptr);
  // A path that climbs out of its folder with ".." yields null.
  EXPECT_EQ(library.Get("Mesh/../Secret"), nullptr);
  EXPECT_EQ(library.Get("Mesh/Missing"), nullptr);
  EXPECT_EQ(library.Get("Primitive/Donut"), nullptr);
  EXPECT_NE(library.Get("Primitive/Sphere"), nullptr);
  // Broken.obj has a single vertex, so corner 1 resolves and corner 2 is the first to fail.
  EXPECT_TRUE(log.Contains("Broken.obj line 2: face corner '2' names no vertex"));
  EXPECT_TRUE(log.Contains("Mesh \"Mesh/Missing\" not found"));
  // Counted after the first failed load, so any line added by asking again shows up as a
  // difference.
  size_t before = log.Lines().size();
  library.Get("Mesh/Broken");
  EXPECT_EQ(log.Lines().size(), before) << "a damaged file is reported once";
  Resources::SetAssetRoot(previous);
}

}  // namespace
