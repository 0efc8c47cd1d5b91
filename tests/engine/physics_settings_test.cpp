/*
 * Covers the layer collision matrix, the parsing of physics settings from JSON and their effect on
 * falling bodies. Parse yields settings holding gravity and a matrix, or nothing along with a
 * message in the error string. The last test hands such settings to a Scene, where the matrix
 * decides which boxes stack and which pass through one another.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/layer_collision_matrix.h"
#include "engine/resources/resources.h"
#include "physics_test_scene.h"

using namespace engine;
using physics_test::Scene;

TEST(PhysicsSettings, MatrixDefaultsToEveryPairAndStaysSymmetric) {
  LayerCollisionMatrix matrix;
  EXPECT_TRUE(matrix.Collides(0, 31));
  matrix.SetCollides(11, 9, false);
  EXPECT_FALSE(matrix.Collides(9, 11));
  EXPECT_FALSE(matrix.Collides(11, 9));
  EXPECT_TRUE(matrix.Collides(11, 10));
  // The mask has a bit for each layer that 9 still collides with, so ignoring 11 clears that
  // single bit.
  EXPECT_EQ(matrix.MaskOf(9), ~layers::Bit(11));
  // Layers outside 0 to 31 collide with nothing and must not reach a shift or an index.
  EXPECT_FALSE(matrix.Collides(-1, 0));
  EXPECT_FALSE(matrix.Collides(0, 32));
}

TEST(PhysicsSettings, ParsesGravityAndIgnoredPairs) {
  std::string error;
  auto settings = PhysicsSettings::Parse(R"({"gravity": [0, -20, 1], "ignoreLayerCollisions": [[11, 11], [9, 12]],
                                            "ignoreLayerAll": [14]})",
                                         "Test", error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->gravity, Vector3(0.0f, -20.0f, 1.0f));
  EXPECT_FALSE(settings->matrix.Collides(11, 11));
  // The file lists the pair as [9, 12]; asking in the other order has to give the same answer.
  EXPECT_FALSE(settings->matrix.Collides(12, 9));
  EXPECT_TRUE(settings->matrix.Collides(11, 10));
  for (int layer = 0; layer < layers::kCount; ++layer) EXPECT_FALSE(settings->matrix.Collides(14, layer));
}

TEST(PhysicsSettings, DamagedFilesNameTheFileLineAndRecord) {
  // Lines and entries are counted from 1, so [3, 40] is entry 2. The 20-digit layer is 2^64 - 1,
  // which would become -1 if narrowed to a signed integer, and the last text holds a number too
  // large for a double.
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"{\n\"gravity\": [0, -9.81\n", "Physics: line 3: not valid JSON"},
      {"[1, 2]", "Physics: line 1: the settings must be one JSON object"},
      {"{\n \"gravity\": [0, \"down\", 0]\n}", "Physics: line 2: \"gravity\": expected three numbers"},
      {"{\n\n \"ignoreLayerCollisions\": [[1, 2], [3, 40]]\n}",
       "Physics: line 3: \"ignoreLayerCollisions\": entry 2 is not a pair of layers 0-31: [3,40]"},
      {"{\"ignoreLayerAll\": [\"floor\"]}", "Physics: line 1: \"ignoreLayerAll\": entry 1 is not a layer 0-31"},
      {"{\"ignoreLayerAll\": [18446744073709551615]}", "Physics: line 1: \"ignoreLayerAll\": entry 1 is not a layer"},
      {"4444444444444444444E4444444444{}", "Physics: line 1: not"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PhysicsSettings::Parse(c.text, "Physics", error)) << c.text;
    // Searching backwards from position 0 can match at the very start only, so this tests for a
    // prefix and leaves the rest of the message free.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
}

TEST(PhysicsSettings, TheGameSettingsLoadAndKeepPiecesApart) {
  std::filesystem::path previousRoot = Resources::AssetRoot();
  Resources::SetAssetRoot(std::filesystem::path(RICOCHET_SOURCE_DIR) / "assets");
  std::string error;
  auto text = Resources::LoadText("ProjectSettings/Physics");
  // The root is shared by all loading, so it is put back before the first ASSERT, which would
  // leave the function on failure.
  Resources::SetAssetRoot(previousRoot);
  ASSERT_TRUE(text);
  auto settings = PhysicsSettings::Parse(*text, "ProjectSettings/Physics", error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->gravity, Vector3(0.0f, -9.81f, 0.0f));
  EXPECT_FALSE(settings->matrix.Collides(11, 11));
  EXPECT_TRUE(settings->matrix.Collides(11, 10));
  EXPECT_TRUE(settings->matrix.Collides(11, 0));
  EXPECT_TRUE(settings->matrix.Collides(12, 9));
  EXPECT_FALSE(settings->matrix.Collides(14, 9));
}

TEST(PhysicsSettings, IgnoredLayerPairsPassThroughEachOther) {
  PhysicsSettings settings;
  settings.matrix.SetCollides(11, 11, false);
  Scene scene(settings);
  scene.Floor(0.0f, 10);
  Rigidbody* lower = scene.Box(Vector3(0.0f, 0.5f, 0.0f), 1.0f, Vector3(1.0f), 11);
  Rigidbody* upper = scene.Box(Vector3(0.0f, 3.0f, 0.0f), 1.0f, Vector3(1.0f), 11);
  Rigidbody* prop = scene.Box(Vector3(3.0f, 3.0f, 0.0f), 1.0f, Vector3(1.0f), 9);
  scene.Step(150);
  EXPECT_NEAR(lower->transform()->position().y, 0.5f, 0.03f);
  // A box 1 high rests with its centre at 0.5; stacked on the lower one it would stop at 1.5.
  EXPECT_NEAR(upper->transform()->position().y, 0.5f, 0.03f) << "fell through the other piece onto the floor";
  EXPECT_NEAR(prop->transform()->position().y, 0.5f, 0.03f);
  // A layer change later takes effect too.
  prop->transform()->SetPosition(Vector3(0.0f, 3.0f, 0.0f));
  // Changed while the prop is still above the two pieces, so it has to fall through both to reach
  // 0.5.
  prop->gameObject()->SetLayer(11);
  scene.Step(150);
  EXPECT_NEAR(prop->transform()->position().y, 0.5f, 0.03f);
}
