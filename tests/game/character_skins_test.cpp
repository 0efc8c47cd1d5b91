// The character skins in a running game: the shooter and the thrower put on the models of
// the skin in use for every shipped skin, a bad choice dresses them in skin 0 with an
// error, every skin reads as the player's own, never as a target, and has its shop icon.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "config/config_item_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/image_file.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "game/game_manager.h"
#include "progress/player_data.h"
#include "shooting/player_boom_ctl.h"
#include "shooting/player_ctl.h"
#include "tests/game/game_flow_fixture.h"

namespace {

using ricochet::GAME_TYPE;
using ricochet::GameManager;

constexpr const char* kArena = "@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0@SGroundA;0_0_0_0_0_0_100_100_100";

class CharacterSkins : public testing_support::GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    gm = StartGame(std::string("1_0") + kArena + "\n1001_0" + kArena + "\n");
    skinCount = static_cast<int>(gm->settings().skinValueList.size());
  }
  // Puts skin `id` in use and enters a level of `mode`, as the shop and level select do.
  void EnterWearing(int id, GAME_TYPE mode) {
    gm->playerData()->useSkin = id;
    gm->SetGameType(mode);
    ASSERT_TRUE(game->EnterLevel(mode, 1));
  }
  GameManager* gm = nullptr;
  int skinCount = 0;
};

TEST_F(CharacterSkins, TheShooterWearsEachSkinsModelsAndItsPiecesMatchItsBody) {
  ASSERT_GE(skinCount, 12);
  for (int id = skinCount - 1; id >= 0; --id) {  // from the last, so every change reloads
    EnterWearing(id, GAME_TYPE::CLASSIC);
    ricochet::PlayerCtl* p = gm->player();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->curSkinId, id);
    ASSERT_NE(p->skinObj, nullptr) << id;
    ASSERT_NE(p->bodyObj, nullptr) << id;
    ASSERT_NE(p->splitMeshObj, nullptr) << id;
    EXPECT_EQ(p->skinObj->name(), fmt::format("Skin{}", id));
    EXPECT_EQ(p->bodyObj->name(), fmt::format("SkinShot{}", id));
    EXPECT_EQ(p->splitMeshObj->name(), fmt::format("SkinCrash{}", id));
    // The headwear flies off on its own body when the shooter breaks.
    EXPECT_NE(p->skinRigidbody, nullptr) << id;
    EXPECT_NE(p->skinCollider, nullptr) << id;
    // Head, trunk, two arms and two legs, each a piece that can fall.
    EXPECT_EQ(p->crashMeshes.size(), 6u) << id;
    EXPECT_EQ(p->crashRigidbodies.size(), 6u) << id;
    EXPECT_EQ(p->crashColliders.size(), 6u) << id;
    EXPECT_NE(p->originalMeshRender, nullptr) << id;
    // The old models are gone, not piled up under the mounts.
    EXPECT_EQ(p->skinRoot->children().size(), 1u) << id;
    EXPECT_EQ(p->bodyRoot->children().size(), 1u) << id;
    EXPECT_EQ(p->splitMeshRoot->children().size(), 1u) << id;
  }
}

TEST_F(CharacterSkins, TheThrowerWearsEachSkinsHeadwearAndBody) {
  for (int id = 0; id < skinCount; ++id) {
    EnterWearing(id, GAME_TYPE::BOOM);
    ricochet::PlayerBoomCtl* t = gm->playerBoom();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->curSkinId, id);
    ASSERT_NE(t->skinObj, nullptr) << id;
    ASSERT_NE(t->bodyObj, nullptr) << id;
    EXPECT_EQ(t->skinObj->name(), fmt::format("Skin{}", id));
    EXPECT_EQ(t->bodyObj->name(), std::to_string(id));
    RunSeconds(0.05f);  // destroyed models leave at the end of the frame
    EXPECT_EQ(t->skinRoot->children().size(), 1u) << id;
    EXPECT_EQ(t->bodyRoot->children().size(), 1u) << id;
  }
}

TEST_F(CharacterSkins, AChoiceOutsideTheSkinListWearsSkinZeroAndSaysSo) {
  EnterWearing(3, GAME_TYPE::CLASSIC);  // something else on first
  for (int bad : {skinCount, 999, -1}) {
    engine::LogCapture log;
    EnterWearing(bad, GAME_TYPE::CLASSIC);
    ricochet::PlayerCtl* p = gm->player();
    EXPECT_EQ(p->curSkinId, 0) << bad;
    ASSERT_NE(p->bodyObj, nullptr) << bad;
    EXPECT_EQ(p->bodyObj->name(), "SkinShot0");
    EXPECT_EQ(p->crashMeshes.size(), 6u);
    EXPECT_TRUE(log.Contains(fmt::format("Skin {} is not one of the {} configured skins", bad, skinCount))) << bad;
    EXPECT_EQ(gm->playerData()->useSkin, bad) << "the stored choice is left as it is";

    EnterWearing(bad, GAME_TYPE::BOOM);
    ricochet::PlayerBoomCtl* t = gm->playerBoom();
    EXPECT_EQ(t->curSkinId, 0) << bad;
    ASSERT_NE(t->bodyObj, nullptr) << bad;
    EXPECT_EQ(t->bodyObj->name(), "0");
    EnterWearing(5, GAME_TYPE::BOOM);  // so the next bad choice changes the thrower again
  }
}

// The colour of a model's part, by the part's name.
engine::Color PartColour(const std::string& prefab, const std::string& part) {
  engine::GameObject* model = engine::Instantiate(prefab, nullptr);
  EXPECT_NE(model, nullptr) << prefab;
  if (model == nullptr) return {};
  engine::Transform* node = model->transform()->Find(part);
  EXPECT_NE(node, nullptr) << prefab << " " << part;
  engine::Color colour = node != nullptr ? node->gameObject()->GetComponent<engine::MeshRenderer>()->material.color
                                         : engine::Color{};
  engine::DestroyImmediate(model);
  return colour;
}

float Distance(engine::Color a, engine::Color b) {
  return glm::length(glm::vec3(a) - glm::vec3(b));
}

TEST_F(CharacterSkins, EverySkinLooksItsOwnAndNeverLikeAnEnemyOrAHostage) {
  const engine::Color enemyShirt = PartColour("Person/EnemyA", "Model");
  const engine::Color hostageShirt = PartColour("Person/EHostageA", "Model");
  std::set<std::string> looks;
  for (int id = 0; id < skinCount; ++id) {
    const engine::Color shirt = PartColour(fmt::format("SkinShot/{}", id), "Trunk");
    EXPECT_GT(Distance(shirt, enemyShirt), 0.35f) << "skin " << id << " dresses like an enemy";
    EXPECT_GT(Distance(shirt, hostageShirt), 0.35f) << "skin " << id << " dresses like a hostage";
    // The thrower wears the same shirt as the shooter.
    EXPECT_LT(Distance(PartColour(fmt::format("SkinBoom/{}", id), "Torso"), shirt), 1e-3f) << id;
    engine::GameObject* head = engine::Instantiate(fmt::format("Skin/{}", id), nullptr);
    ASSERT_NE(head, nullptr);
    ASSERT_FALSE(head->transform()->children().empty()) << id;
    const std::string hat = head->transform()->children()[0]->gameObject()->GetComponent<engine::MeshFilter>()->mesh;
    engine::DestroyImmediate(head);
    EXPECT_TRUE(looks.insert(hat).second) << "skin " << id << " wears the same headwear as another: " << hat;
  }
}

TEST_F(CharacterSkins, EveryConfiguredSkinHasItsShopIcon) {
  const auto& icons = gm->settings().skinButtonConfig.skinIcons;
  ASSERT_EQ(static_cast<int>(icons.size()), skinCount);
  for (const std::string& icon : icons) {
    engine::ImageRgba image;
    std::string error;
    EXPECT_TRUE(engine::LoadImageFile(engine::Resources::AssetRoot() / "UI/SkinIcons" / (icon + ".png"), image, &error)) << error;
    EXPECT_EQ(image.width, image.height) << icon;
    // A figure on a transparent ground: the corners are clear, the middle is not.
    if (image.width > 0) {
      EXPECT_EQ(image.At(0, 0)[3], 0) << icon;
      EXPECT_EQ(image.At(image.width / 2, image.height / 2)[3], 255) << icon;
    }
  }
}

}  // namespace
