// What levels and tests rely on in the shipped prefabs: sizes, origins, layers, parts.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "defs/game_define.h"
#include "objects/bomb.h"
#include "objects/enemy_ctl.h"
#include "objects/glass.h"
#include "objects/solid_box.h"
#include "objects/wall.h"
#include "shooting/bullet_ctl.h"
#include "shooting/player_boom_ctl.h"
#include "shooting/player_ctl.h"
#include "tests/game/objects_fixture.h"

namespace {

using engine::Vector3;
using ricochet::GameDefine;

// Instantiates prefabs by path and holds their components, sizes, layers and child objects against
// fixed numbers. Most tests go through Load and read the prefab just as it comes, with no level
// record applied and no frame run. The last two use Place with a record instead, because they look
// at what a placed object is given: the thrower's hat and body, and outlines, which also need one
// frame. DrawnSize supplies the drawn side of the rope test, where it is compared with the
// collider of the same segment.
class ShippedPrefabsTest : public testing_support::ObjectsTest {
 protected:
  engine::GameObject* Load(const std::string& path) {
    engine::GameObject* object = engine::Instantiate(path);
    // Only recorded, not fatal: gtest's ASSERT macros need a function returning void, so the null
    // still reaches the caller.
    EXPECT_NE(object, nullptr) << path;
    return object;
  }

  // The world-space size of what a renderer draws: its mesh's bounds times its scale.
  static Vector3 DrawnSize(const engine::MeshRenderer* renderer) {
    // A renderer without a filter, or with a mesh the library does not know, measures zero, so the
    // size comparisons fail instead of a null being read.
    const auto* filter = renderer->gameObject()->GetComponent<engine::MeshFilter>();
    const engine::MeshData* mesh = filter != nullptr ? engine::MeshLibrary::Shared().Get(filter->mesh) : nullptr;
    if (mesh == nullptr) return Vector3(0.0f);
    // Multiplied axis by axis, parents' scale included: a mesh 1 wide under a total scale of 0.8
    // measures 0.8. Rotation is left out, so x and y are the mesh's own axes.
    return (mesh->boundsMax - mesh->boundsMin) * renderer->transform()->lossyScale();
  }
};

TEST_F(ShippedPrefabsTest, EachPlacedKindCarriesItsComponent) {
  struct Case {
    const char* path;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*has)(engine::GameObject*);
  };
  // The three characters share EnemyCtl, so the flags tell them apart: only the hostage has
  // isHostage, and of the other two only EnemyKeyA has a keyObj.
  const Case cases[] = {
      {"Person/EnemyA", [](engine::GameObject* o) { auto* e = o->GetComponent<ricochet::EnemyCtl>(); return e && !e->isHostage && !e->keyObj; }},
      {"Person/EHostageA", [](engine::GameObject* o) { auto* e = o->GetComponent<ricochet::EnemyCtl>(); return e && e->isHostage; }},
      {"Person/EnemyKeyA", [](engine::GameObject* o) { auto* e = o->GetComponent<ricochet::EnemyCtl>(); return e && !e->isHostage && e->keyObj && e->keyID == 0; }},
      {"Person/Player", [](engine::GameObject* o) { return o->GetComponent<ricochet::PlayerCtl>() != nullptr; }},
      {"Item/Bullet", [](engine::GameObject* o) { return o->GetComponent<ricochet::BulletCtl>() != nullptr; }},
      {"Item/WallA", [](engine::GameObject* o) { return o->GetComponent<ricochet::Wall>() != nullptr; }},
      {"Item/BombA", [](engine::GameObject* o) { auto* b = o->GetComponent<ricochet::Bomb>(); return b && b->meshRoot && b->bombEffect; }},
      {"Item/GlassA", [](engine::GameObject* o) { return o->GetComponent<ricochet::Glass>() != nullptr; }},
      {"Item/RBoxA", [](engine::GameObject* o) { return o->GetComponent<ricochet::SolidBox>() != nullptr; }},
  };
  for (const Case& c : cases) {
    engine::GameObject* object = Load(c.path);
    // Load carries on after a failure, so the test has to stop here: the checks call GetComponent
    // on the object.
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(c.has(object)) << c.path;
  }
}

TEST_F(ShippedPrefabsTest, CharactersStandAboutTwoTallOnTheirFeetWithMatchingPieceLists) {
  for (const char* path : {"Person/EnemyA", "Person/EHostageA", "Person/EnemyKeyA"}) {
    auto* enemy = Load(path)->GetComponent<ricochet::EnemyCtl>();
    // The cast gives null for another collider shape as well as for an unset one, and the next
    // line catches both.
    auto* capsule = dynamic_cast<engine::CapsuleCollider*>(enemy->sourceCollider.Get());
    ASSERT_NE(capsule, nullptr) << path;
    // The capsule's lowest point: a height of 2 needs its centre at 1 for the feet to be at the
    // origin, so a character placed at y = 0 stands on the floor.
    EXPECT_NEAR(capsule->center().y - capsule->height() / 2, 0.0f, 1e-4f) << path;
    EXPECT_NEAR(capsule->height(), 2.0f, 0.2f) << path;
    EXPECT_GE(enemy->splitMeshRenderers.size(), 6u) << path;  // head, trunk, two arms, two legs
    // Equal lengths give each drawn piece a body and a collider, and an index valid in one list is
    // valid in the other two.
    EXPECT_EQ(enemy->rigidbodyList.size(), enemy->splitMeshRenderers.size()) << path;
    EXPECT_EQ(enemy->colliders.size(), enemy->splitMeshRenderers.size()) << path;
    EXPECT_NE(enemy->originalMeshRender, nullptr) << path;
  }
}

TEST_F(ShippedPrefabsTest, TheShootersMuzzleIsLevelAtBulletHeight) {
  auto* shooter = Load("Person/Player")->GetComponent<ricochet::PlayerCtl>();
  ASSERT_NE(shooter->muzzlePos, nullptr);
  // Straight ahead of the origin with no sideways offset, so a shot along the facing leaves on the
  // shooter's centre line.
  EXPECT_EQ(shooter->muzzlePos->localPosition(), Vector3(0.0f, 1.2f, 0.6f));
  // The returned objects are not needed; the check inside Load is the whole test for these models.
  for (const char* model : {"Skin/0", "SkinShot/0", "SkinCrash/0", "SkinGun/gun01"}) Load(model);
}

TEST_F(ShippedPrefabsTest, FloorTopIsAtZeroWithTheTouchPlaneOverIt) {
  engine::GameObject* ground = Load("Environment/SGroundA");
  EXPECT_EQ(ground->layer(), GameDefine::LAYER_FLOOR_num);
  auto* floor = ground->GetComponent<engine::BoxCollider>();
  ASSERT_NE(floor, nullptr);
  // The top face is the centre plus half the thickness: a slab 1 thick would need its centre at
  // -0.5.
  EXPECT_NEAR(floor->center().y + floor->size().y / 2, 0.0f, 1e-5f);
  EXPECT_GE(floor->size().x, 60.0f);
  EXPECT_GE(floor->size().z, 60.0f);
  engine::Transform* touch = ground->transform()->Find("TouchPlane");
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->gameObject()->layer(), GameDefine::LAYER_TOUCH_LAYER_num);
  // GetComponent looks at this object alone, so the check covers the plane itself and not children
  // under it.
  EXPECT_EQ(touch->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);  // invisible
  auto* plane = touch->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_NE(plane, nullptr);
  // The touch plane must reach at least as far across as the floor; only x is compared.
  EXPECT_GE(plane->size().x, floor->size().x);
}

TEST_F(ShippedPrefabsTest, PropSizesAndOrigins) {
  auto* wall = Load("Item/WallA")->GetComponent<engine::BoxCollider>();
  // With a unit cube a level's scale reads directly as a size: scale 3, 2, 1 makes a wall 3 wide,
  // 2 high and 1 deep. The centred origin means that wall has to be placed at y = 1 to stand on
  // the floor.
  EXPECT_EQ(wall->size(), Vector3(1.0f));
  EXPECT_EQ(wall->center(), Vector3(0.0f));
  auto* box = Load("Item/RBoxA")->GetComponent<engine::BoxCollider>();
  EXPECT_EQ(box->size(), Vector3(1.0f));
  auto* bomb = Load("Item/BombA")->GetComponent<engine::SphereCollider>();
  // The radius is doubled to compare widths: 0.4 gives 0.8.
  EXPECT_NEAR(bomb->radius() * 2, 0.8f, 1e-5f);
  EXPECT_EQ(bomb->center(), Vector3(0.0f));

  auto* glass = Load("Item/GlassA")->GetComponent<ricochet::Glass>();
  auto* pane = dynamic_cast<engine::BoxCollider*>(glass->sourceCollider.at(0).Get());
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->size(), Vector3(1.0f, 2.0f, 0.1f));
  EXPECT_EQ(pane->center(), Vector3(0.0f, 1.0f, 0.0f));  // standing on its origin
  EXPECT_GE(glass->splitMeshRenderers.size(), 10u);
  // Each shard's origin must lie strictly inside the pane's 1 by 2 outline, which runs from -0.5
  // to 0.5 across and from 0 to 2 up. Depth and the shard's own extent are not checked.
  for (const auto& shard : glass->splitMeshRenderers) {
    const Vector3 p = shard->transform()->localPosition();
    EXPECT_TRUE(p.x > -0.5f && p.x < 0.5f && p.y > 0.0f && p.y < 2.0f) << shard->gameObject()->name();
  }
}

TEST_F(ShippedPrefabsTest, RopeSegmentsDrawAsThinAsTheyCollide) {
  engine::GameObject* rope = Load("Item/DRopeA");
  // The bomb's drawn width is the yardstick for thinness: at 0.8 a segment would have to stay
  // under 0.2.
  const float bombWidth = DrawnSize(Load("Item/BombA")->GetComponentInChildren<engine::MeshRenderer>()).x;
  int segments = 0;
  for (int i = 0; i < 6; ++i) {
    engine::Transform* seg = rope->transform()->Find("Seg" + std::to_string(i));
    ASSERT_NE(seg, nullptr) << i;
    auto* capsule = seg->gameObject()->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr) << i;
    std::vector<engine::MeshRenderer*> drawn;
    seg->gameObject()->GetComponentsInChildren(drawn);
    // Without a renderer the loop below would check nothing and the segment would pass.
    ASSERT_FALSE(drawn.empty()) << i;
    for (const engine::MeshRenderer* renderer : drawn) {
      const Vector3 size = DrawnSize(renderer);
      // A capsule is two radii wide, here compared along x, with its length along y. Each renderer
      // under the segment must match on its own.
      EXPECT_NEAR(size.x, 2.0f * capsule->radius(), 0.02f) << "Seg" << i;
      EXPECT_NEAR(size.y, capsule->height(), 0.05f) << "Seg" << i;
      EXPECT_LT(size.x, bombWidth / 4.0f) << "Seg" << i;
    }
    ++segments;
  }
  EXPECT_EQ(segments, 6);
}

TEST_F(ShippedPrefabsTest, TheThrowersHatSitsOnItsHead) {
  // Placed away from the origin on purpose for the comparison below: a hat left at the world
  // origin would be about 4.5 units off the head.
  auto* thrower = Place<ricochet::PlayerBoomCtl>("Person/PlayerBoom", Record("PlayerBoom", Vector3(2.0f, 0.0f, -4.0f)));
  ASSERT_NE(thrower, nullptr);
  ASSERT_TRUE(thrower->skinObj);
  ASSERT_TRUE(thrower->bodyObj);
  engine::Transform* head = thrower->bodyObj->transform()->Find("Head");
  ASSERT_NE(head, nullptr) << "the thrower's body has a head for the hat";
  std::vector<engine::MeshRenderer*> hat;
  thrower->skinObj->GetComponentsInChildren(hat);
  ASSERT_FALSE(hat.empty());
  const Vector3 headAt = head->position();
  // World height, which equals height above the feet because the thrower is placed at y = 0.
  EXPECT_NEAR(headAt.y, 1.76f, 0.1f);
  for (const engine::MeshRenderer* piece : hat) {
    const Vector3 at = piece->transform()->position();
    // Sideways distance only, from x and z; the next two checks keep the height between 0 and 0.35
    // above the head's origin.
    EXPECT_LT(glm::length(engine::Vector2(at.x - headAt.x, at.z - headAt.z)), 0.15f) << piece->gameObject()->name();
    EXPECT_GT(at.y, headAt.y) << piece->gameObject()->name();
    EXPECT_LT(at.y - headAt.y, 0.35f) << piece->gameObject()->name();
  }
}

TEST_F(ShippedPrefabsTest, AHostageInTheAimIsOutlinedInAWarningColourNotTheEnemies) {
  auto* enemy = Place<ricochet::EnemyCtl>("Person/EnemyA", Record<ricochet::LevelEnemyItemInfo>("EnemyA", Vector3(-2.0f, 0.0f, 5.0f)));
  auto* hostage =
      Place<ricochet::EnemyCtl>("Person/EHostageA", Record<ricochet::LevelEnemyItemInfo>("EHostageA", Vector3(2.0f, 0.0f, 5.0f)));
  auto* box = Place<ricochet::SolidBox>("Item/RBoxA", Record<ricochet::LevelItemRigidbodyInfo>("RBoxA", Vector3(0.0f, 0.5f, 5.0f)));
  Frames(1);  // outlines are attached at start
  ASSERT_TRUE(enemy->highlighter);
  ASSERT_TRUE(hostage->highlighter);
  ASSERT_TRUE(box->highlighter);
  // References, so the values compared below are the ones the live outlines hold.
  const engine::OutlineProfile& enemyLook = enemy->highlighter->profile;
  const engine::OutlineProfile& hostageLook = hostage->highlighter->profile;
  const engine::OutlineProfile& otherLook = box->highlighter->profile;
  // Two profiles stay: enemies (and hostages) low, other objects high.
  EXPECT_EQ(enemyLook.quality, engine::OutlineQuality::Low);
  EXPECT_EQ(otherLook.quality, engine::OutlineQuality::High);
  EXPECT_EQ(hostageLook.quality, enemyLook.quality);
  EXPECT_GE(hostageLook.width, enemyLook.width) << "a warning is no thinner";
  // The whole figure is outlined, not just its trunk.
  EXPECT_GE(hostage->highlighter->targets().size(), 6u);
  // The hostage's colour is far from both the enemies' and the other objects', and reads warm.
  EXPECT_GT(glm::distance(engine::Vector3(hostageLook.color), engine::Vector3(enemyLook.color)), 0.5f);
  // The conversion to Vector3 drops alpha, so the distance covers red, green and blue: (1, 0.6, 0)
  // and (1, 0, 0) would be 0.6 apart and pass.
  EXPECT_GT(glm::distance(engine::Vector3(hostageLook.color), engine::Vector3(otherLook.color)), 0.5f);
  // Much red with little blue is what counts as warm here; green is left free.
  EXPECT_GT(hostageLook.color.x, 0.8f);
  EXPECT_LT(hostageLook.color.z, 0.4f);
}

}  // namespace
