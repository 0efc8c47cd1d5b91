// Shattering characters and panes, bombs and boxes, on their shipped prefabs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "defs/game_define.h"
#include "objects/bomb.h"
#include "objects/enemy_ctl.h"
#include "objects/glass.h"
#include "objects/solid_box.h"
#include "tests/game/objects_fixture.h"

namespace {

using engine::Vector3;
using ricochet::Bomb;
using ricochet::EnemyCtl;
using ricochet::Glass;
using ricochet::GameDefine;
using ricochet::LevelEnemyItemInfo;
using ricochet::LevelItemBombInfo;
using ricochet::LevelItemGlassInfo;
using ricochet::LevelItemRigidbodyInfo;

class LevelObjectsTest : public testing_support::ObjectsTest {
 protected:
  Glass* PlaceGlass(int hp) {
    auto info = Record<LevelItemGlassInfo>("GlassA", Vector3(0.0f, 0.0f, 5.0f));
    info.hp = hp;
    info.mass = 1.0f;
    return Place<Glass>("Item/GlassA", info);
  }
  EnemyCtl* PlaceEnemy(const std::string& name, Vector3 pos) {
    return Place<EnemyCtl>("Person/" + name, Record<LevelEnemyItemInfo>(name, pos));
  }
  // A contact from an object on `layer` at `speed`.
  engine::Collision Contact(int layer, float speed) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->SetLayer(layer);
    engine::Collision collision;
    // By name: the collider types are made inside the physics library.
    collision.collider = static_cast<engine::Collider*>(other->AddComponentByName("BoxCollider"));
    collision.relativeVelocity = Vector3(speed, 0.0f, 0.0f);
    collision.contactCount = 1;
    collision.contactStorage[0].point = Vector3(0.0f, 1.0f, 5.0f);
    return collision;
  }
  static bool AllPiecesShown(const ricochet::CrashItem* item, bool shown) {
    for (const auto& r : item->splitMeshRenderers) {
      if (r->enabled() != shown) return false;
    }
    return true;
  }
};

TEST_F(LevelObjectsTest, GlassHoldsUntilItsHitPointsRunOut) {
  // Hits in any mix of bullets (hits) and hard knocks (contacts), and when the pane breaks.
  struct Case {
    int hp;
    std::vector<bool> knocks;  // per hit: true = a hard contact, false = a bullet hit
    int breaksAt;              // index of the hit that breaks it
  };
  const Case cases[] = {
      {3, {false, true, false, false}, 2},
      {3, {true, true, true}, 2},
      {1, {false, false}, 0},
      {0, {false}, 0},  // a pane at 0 breaks at its first hit
      {2, {true, false}, 1},
  };
  for (const Case& c : cases) {
    Glass* glass = PlaceGlass(c.hp);
    ASSERT_NE(glass, nullptr);
    Frames(1);
    for (size_t i = 0; i < c.knocks.size(); ++i) {
      if (c.knocks[i]) {
        glass->OnCollisionEnter(Contact(0, glass->crashSpeed + 1.0f));
      } else {
        glass->EnableCrash(Vector3(0.0f, 1.0f, 5.0f), 50.0f, false);
      }
      EXPECT_EQ(glass->IsDie, static_cast<int>(i) >= c.breaksAt) << "hp " << c.hp << " hit " << i;
    }
  }
}

TEST_F(LevelObjectsTest, ABlastBreaksGlassWhateverItsHitPoints) {
  Glass* glass = PlaceGlass(5);
  Frames(1);
  int deaths = 0;
  glass->AddOnDieListener([&] { ++deaths; });
  glass->EnableBlowUpCrash(Vector3(3.0f, 1.0f, 5.0f));
  EXPECT_TRUE(glass->IsDie);
  EXPECT_TRUE(AllPiecesShown(glass, true));
  EXPECT_FALSE(glass->originalMeshRender->gameObject()->activeSelf());
  for (const auto& c : glass->sourceCollider) EXPECT_FALSE(c->enabled());
  // Further hits on a broken pane do nothing.
  EXPECT_FALSE(glass->EnableCrash(Vector3(0.0f, 1.0f, 5.0f), 50.0f, true));
  glass->EnableBlowUpCrash(Vector3(3.0f, 1.0f, 5.0f));
  EXPECT_EQ(deaths, 1);
}

TEST_F(LevelObjectsTest, SoftOrLoosePieceContactsNeverBreakACharacter) {
  struct Case {
    int layer;
    float speedOverCrash;  // added to the enemy's crash speed
    bool breaks;
  };
  const Case cases[] = {
      {GameDefine::LAYER_CRASH_OBJ_num, 50.0f, false},  // a loose piece, however fast
      {GameDefine::LAYER_MOONIE_num, 50.0f, false},     // a thrown projectile
      {0, 0.0f, false},                                 // exactly the crash speed
      {0, 0.01f, true},
      {GameDefine::LAYER_RIGIDBODY_num, 3.0f, true},
  };
  for (const Case& c : cases) {
    EnemyCtl* enemy = PlaceEnemy("EnemyA", Vector3(0.0f, 0.0f, 5.0f));
    Frames(1);
    enemy->OnCollisionEnter(Contact(c.layer, enemy->crashSpeed + c.speedOverCrash));
    EXPECT_EQ(enemy->IsDie, c.breaks) << "layer " << c.layer << " +" << c.speedOverCrash;
  }
}

TEST_F(LevelObjectsTest, ResettingABrokenEnemyPutsEveryPieceBackHiddenAndFrozen) {
  EnemyCtl* enemy = PlaceEnemy("EnemyA", Vector3(0.0f, 0.0f, 5.0f));
  Frames(1);
  const std::vector<Vector3> poses = enemy->originalPos;
  ASSERT_EQ(poses.size(), enemy->splitMeshRenderers.size());
  ASSERT_TRUE(enemy->EnableCrash(Vector3(0.0f, 1.2f, 4.8f), 50.0f));
  EXPECT_FALSE(enemy->sourceCollider->enabled());
  EXPECT_TRUE(AllPiecesShown(enemy, true));
  Frames(30);  // the pieces fly
  bool moved = false;
  for (size_t i = 0; i < poses.size(); ++i) {
    moved |= glm::distance(enemy->splitMeshRenderers[i]->transform()->localPosition(), poses[i]) > 0.05f;
  }
  EXPECT_TRUE(moved);

  enemy->Reset(*records.back());
  EXPECT_FALSE(enemy->IsDie);
  EXPECT_TRUE(AllPiecesShown(enemy, false));
  EXPECT_TRUE(enemy->originalMeshRender->gameObject()->activeSelf());
  EXPECT_TRUE(enemy->sourceCollider->enabled());
  for (size_t i = 0; i < poses.size(); ++i) {
    EXPECT_LT(glm::distance(enemy->splitMeshRenderers[i]->transform()->localPosition(), poses[i]), 1e-5f);
  }
  for (const auto& body : enemy->rigidbodyList) EXPECT_TRUE(body->isKinematic());
  for (const auto& c : enemy->colliders) EXPECT_FALSE(c->enabled());
}

TEST_F(LevelObjectsTest, PiecesFlyAwayFromTheHitPoint) {
  engine::Instantiate("Environment/SGroundA");
  Glass* glass = PlaceGlass(1);
  EnemyCtl* enemy = PlaceEnemy("EnemyA", Vector3(3.0f, 0.0f, 5.0f));
  Frames(30);  // both stand on the floor
  // Hit from the shooter's side (-Z): a pane by its last hit point, the enemy by a bullet.
  ASSERT_TRUE(glass->EnableCrash(Vector3(0.0f, 1.2f, 4.8f), 50.0f, false));
  ASSERT_TRUE(enemy->EnableCrash(Vector3(3.0f, 1.2f, 4.6f), 50.0f));
  Frames(3);
  for (const ricochet::CrashItem* item : {static_cast<ricochet::CrashItem*>(glass), static_cast<ricochet::CrashItem*>(enemy)}) {
    Vector3 mean(0.0f);
    for (const auto& body : item->rigidbodyList) mean += body->velocity();
    mean /= static_cast<float>(item->rigidbodyList.size());
    EXPECT_GT(mean.z, 1.0f) << item->gameObject()->name();  // pushed away from the shooter
  }
}

// Panes stand on the floor from the first frame to the last, side by side as a screen is
// built, unmoved to the last bit, until something awake runs into one: a slow box wakes the
// pane it meets (which then holds, the box being too slow to break it).
TEST_F(LevelObjectsTest, PanesStandStillUntilSomethingRunsIntoThem) {
  engine::Instantiate("Environment/SGroundA");
  std::vector<Glass*> panes;
  for (float x : {-1.0f, 0.0f, 1.0f}) {
    auto info = Record<LevelItemGlassInfo>("GlassA", Vector3(x, 0.0f, 5.0f));
    info.hp = 1;
    info.mass = 1.0f;
    panes.push_back(Place<Glass>("Item/GlassA", info));
  }
  for (int second = 0; second < 3; ++second) {
    Frames(60);
    for (Glass* pane : panes) {
      EXPECT_EQ(pane->transform()->position().y, 0.0f) << "after " << second + 1 << " s";
      EXPECT_TRUE(pane->rigidbody->IsSleeping());
    }
  }
  auto info = Record<LevelItemRigidbodyInfo>("RBoxA", Vector3(0.0f, 0.5f, 4.3f));
  info.mass = 1.0f;
  auto* box = Place<ricochet::SolidBox>("Item/RBoxA", info);
  box->rigidbody->SetVelocity(Vector3(0.0f, 0.0f, 2.0f));
  Frames(60);
  EXPECT_FALSE(panes[1]->rigidbody->IsSleeping() && panes[1]->transform()->position() == Vector3(0.0f, 0.0f, 5.0f));
  EXPECT_FALSE(panes[1]->IsDie);
}

// A whole pane's pieces are no part of the physics world, only the pane's own body is;
// breaking it brings them in, flying, and making it whole again takes them out.
TEST_F(LevelObjectsTest, AWholePaneFilesOnlyItsOwnBody) {
  engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
  ASSERT_NE(world, nullptr);
  Glass* glass = PlaceGlass(1);
  Frames(2);
  EXPECT_EQ(world->bodyCount(), 1);
  ASSERT_TRUE(glass->EnableCrash(Vector3(0.0f, 1.2f, 4.8f), 50.0f, false));
  Frames(1);
  EXPECT_EQ(world->bodyCount(), 1 + static_cast<int>(glass->rigidbodyList.size()));
  for (const auto& piece : glass->rigidbodyList) EXPECT_FALSE(piece->isKinematic());
  auto info = Record<LevelItemGlassInfo>("GlassA", Vector3(0.0f, 0.0f, 5.0f));
  info.hp = 1;
  info.mass = 1.0f;
  glass->Reset(info);
  Frames(1);
  EXPECT_EQ(world->bodyCount(), 1);
}

TEST_F(LevelObjectsTest, PiecesMoveToTheLooseLayerAndAreOutOfTheWayOfRays) {
  EnemyCtl* enemy = PlaceEnemy("EnemyA", Vector3(0.0f, 0.0f, 5.0f));
  Frames(1);
  for (const auto& piece : enemy->splitMeshRenderers) {
    EXPECT_EQ(piece->gameObject()->layer(), GameDefine::LAYER_CRASH_OBJ_num);
  }
}

TEST_F(LevelObjectsTest, ABombGoesOffOnce) {
  auto info = Record<LevelItemBombInfo>("BombA", Vector3(0.0f, 0.4f, 5.0f));
  info.radius = 3.0f;
  info.force = 10.0f;
  info.mass = 1.0f;
  info.id = 4;
  Bomb* bomb = Place<Bomb>("Item/BombA", info);
  Frames(1);
  EXPECT_EQ(bomb->id, 4);
  int deaths = 0;
  bomb->AddOnDieListener([&] { ++deaths; });
  // Pieces and thrown projectiles never set it off.
  bomb->OnCollisionEnter(Contact(GameDefine::LAYER_CRASH_OBJ_num, 100.0f));
  bomb->OnCollisionEnter(Contact(GameDefine::LAYER_MOONIE_num, 100.0f));
  EXPECT_FALSE(bomb->IsDie);
  bomb->EnableTrigger();  // a trigger, then a bullet in the same step
  bomb->BlowUp();
  EXPECT_TRUE(bomb->IsDie);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(bomb->meshRoot->activeSelf());
  EXPECT_TRUE(bomb->rigidbody->isKinematic());

  bomb->Reset(info);  // armed again for the next level
  EXPECT_FALSE(bomb->IsDie);
  EXPECT_TRUE(bomb->meshRoot->activeSelf());
  EXPECT_FALSE(bomb->rigidbody->isKinematic());
}

TEST_F(LevelObjectsTest, AHitBoxIsPushedAlongTheGivenNormal) {
  auto info = Record<LevelItemRigidbodyInfo>("RBoxA", Vector3(0.0f, 0.5f, 5.0f));
  info.mass = 1.0f;
  auto* box = Place<ricochet::SolidBox>("Item/RBoxA", info);
  Frames(2);
  // A bullet hit on the box's -Z face passes the reversed normal (+Z).
  box->HitBox(Vector3(0.3f, 0.5f, 4.5f), Vector3(0.0f, 0.0f, 1.0f), 300.0f);
  Frames(1);
  const Vector3 v = box->rigidbody->velocity();
  EXPECT_GT(v.z, 0.5f);
  EXPECT_LT(std::abs(v.x), v.z);
}

}  // namespace
