// The shooter, its bullets and the characters inside the whole game: touches go through
// the engine's input to the touch strip, levels are built by the game flow.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/line_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "defs/game_define.h"
#include "game/touch_plane.h"
#include "objects/enemy_ctl.h"
#include "progress/player_data.h"
#include "shooting/bottom_input_ctl.h"
#include "shooting/bullet_ctl.h"
#include "shooting/player_ctl.h"
#include "tests/game/game_flow_fixture.h"

namespace {

using engine::Vector3;
using ricochet::BulletCtl;
using ricochet::EnemyCtl;
using ricochet::GAME_TYPE;
using ricochet::GameManager;
using ricochet::PlayerCtl;

// Levels in the level file's units (hundredths; angles in hundredths of a degree). The
// shooter stands at z = -4 facing +Z; the camera looks down at the floor from behind it.
const std::string kHead = "@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0@SGroundA;0_0_0_0_0_0_100_100_100";
// A wall straight ahead, an enemy and a hostage off to the right out of the line.
const std::string kWallAhead = "@WallA;0_100_200_0_0_0_400_200_40@EnemyA;600_0_800_0_18000_0_100_100_100_0";
const std::string kTwoEnemiesAndHostage =
    "@EnemyA;0_0_400_0_18000_0_100_100_100_0@EnemyA;0_0_700_0_18000_0_100_100_100_0"
    "@EHostageA;-500_0_600_0_18000_0_100_100_100_0";

std::string Levels() {
  return "1_5" + kHead + kWallAhead + "\n" +        // CLASSIC 1: 8 bullets
         "2_0" + kHead + kTwoEnemiesAndHostage + "\n" +  // CLASSIC 2: 3 bullets
         "3_0" + kHead + "@EnemyKeyA;0_0_400_0_18000_0_100_100_100_1@EnemyKeyA;300_0_400_0_18000_0_100_100_100_0\n" +
         "2001_0" + kHead + kTwoEnemiesAndHostage + "\n" +  // RESCUE 1
         "3001_5" + kHead + kWallAhead + "\n";      // SURVIVAL 1
}

class ShootingFlow : public testing_support::GameFlowTest {
 protected:
  GameManager* Enter(GAME_TYPE mode, int level) {
    GameManager* gm = StartGame(Levels());
    EXPECT_NE(ricochet::BottomInputCtl::Instance(), nullptr);  // the scene's touch strip
    EXPECT_TRUE(game->EnterLevel(mode, level));
    RunSeconds(0.5f);  // everyone lands
    return gm;
  }
  // The window point (y from the top) whose camera ray meets the touch plane at x, z.
  engine::Vector2 WindowPointAt(float x, float z) {
    const std::optional<Vector3> point = ricochet::TouchPlanePointBelow(x, z);
    EXPECT_TRUE(point.has_value()) << x << ", " << z;
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(point.value_or(Vector3(x, 0.0f, z)));
    return engine::Vector2(screen.x, static_cast<float>(engine::Screen::height()) - screen.y);
  }
  void Touch(engine::TouchPhase phase, float x, float z) {
    engine::Input::Get()->QueuePointer(phase, WindowPointAt(x, z));
    game->Frame();
  }
  void Shoot(float x, float z) {
    Touch(engine::TouchPhase::Began, x, z);
    Touch(engine::TouchPhase::Ended, x, z);
  }
  std::vector<BulletCtl*> Bullets() const {
    const auto& list = game->gameManager()->bulletPool().EnableObjList();
    return {list.begin(), list.end()};
  }
  PlayerCtl* shooter() const { return game->gameManager()->player(); }
};

TEST_F(ShootingFlow, TouchingAimsAndLiftingFiresOneCountedBulletAlongTheAim) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 2);
  ASSERT_NE(shooter(), nullptr);
  EnemyCtl* near = gm->enemyPool().EnableList().at(0);
  Touch(engine::TouchPhase::Began, 0.0f, 2.0f);
  EXPECT_TRUE(shooter()->lineRender->enabled());
  EXPECT_NEAR(shooter()->mCurDir.z, 1.0f, 1e-3f);
  RunSeconds(0.2f);  // the outlines follow at most ten times a second
  ASSERT_NE(near->highlighter, nullptr);
  EXPECT_TRUE(near->highlighter->isOn());
  Touch(engine::TouchPhase::Ended, 0.0f, 2.0f);
  EXPECT_FALSE(shooter()->lineRender->enabled());
  EXPECT_FALSE(near->highlighter->isOn());
  EXPECT_EQ(gm->curBulletNum(), 2);
  ASSERT_EQ(Bullets().size(), 1u);
  EXPECT_NEAR(Bullets()[0]->curDir.z, 1.0f, 1e-3f);
  RunSeconds(0.6f);
  EXPECT_TRUE(near->IsDie);  // both enemies in line break, the hostage to the side does not
  EXPECT_TRUE(gm->enemyPool().EnableList().at(1)->IsDie);
  EXPECT_FALSE(gm->enemyPool().EnableList().at(2)->IsDie);
  EXPECT_TRUE(gm->passLevelFlag());
}

TEST_F(ShootingFlow, ATouchOffThePlaneKeepsTheAimAndAShotDoesNotWaitForTheTurn) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 1);
  Touch(engine::TouchPhase::Began, 3.0f, -1.0f);  // to the right and ahead
  const Vector3 first = shooter()->mCurDir;
  EXPECT_GT(first.x, 0.5f);
  // The top edge of the screen looks past the end of the floor: the aim stays.
  engine::Input::Get()->QueuePointer(engine::TouchPhase::Moved, engine::Vector2(360.0f, 0.0f));
  game->Frame();
  EXPECT_EQ(shooter()->mCurDir, first);
  // A move to the left turns the shooter over 0.05 s, but the shot goes at once along the new aim.
  Touch(engine::TouchPhase::Moved, -3.0f, -1.0f);
  const Vector3 aimed = shooter()->mCurDir;
  EXPECT_LT(aimed.x, -0.5f);
  Touch(engine::TouchPhase::Ended, -3.0f, -1.0f);
  EXPECT_LT(glm::dot(shooter()->transform()->forward(), aimed), 0.999f);  // still turning
  ASSERT_EQ(Bullets().size(), 1u);
  EXPECT_LT(glm::distance(Bullets()[0]->curDir, aimed), 1e-4f);
  EXPECT_EQ(gm->curBulletNum(), 7);
}

TEST_F(ShootingFlow, ATouchWithNoBulletsLeftOrAfterTheWinDoesNothing) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 1);
  while (gm->curBulletNum() > 0) gm->Shot();
  Touch(engine::TouchPhase::Began, 0.0f, 2.0f);
  EXPECT_FALSE(shooter()->lineRender->enabled());
  EXPECT_FALSE(shooter()->isPressBtm);
  Touch(engine::TouchPhase::Ended, 0.0f, 2.0f);
  EXPECT_TRUE(Bullets().empty());

  // After the win only RESCUE and SURVIVAL let the shooter keep firing.
  struct Case {
    GAME_TYPE mode;
    bool fires;
  };
  for (Case c : {Case{GAME_TYPE::CLASSIC, false}, Case{GAME_TYPE::RESCUE, true}}) {
    gm = Enter(c.mode, c.mode == GAME_TYPE::CLASSIC ? 2 : 1);
    for (int i = 0; i < 2; ++i) gm->enemyPool().EnableList().at(static_cast<size_t>(i))->EnableCrash(Vector3(0.0f, 1.0f, 4.0f), 50.0f);
    ASSERT_TRUE(gm->passLevelFlag());
    const int before = gm->curBulletNum();
    Shoot(3.0f, 2.0f);
    EXPECT_EQ(gm->curBulletNum() < before, c.fires) << static_cast<int>(c.mode);
  }
}

TEST_F(ShootingFlow, ABulletPassesTheShooterOutsideSurvivalAndKillsItInSurvival) {
  struct Case {
    GAME_TYPE mode;
    bool dies;
  };
  for (Case c : {Case{GAME_TYPE::CLASSIC, false}, Case{GAME_TYPE::SURVIVAL, true}}) {
    GameManager* gm = Enter(c.mode, 1);
    Shoot(0.0f, 1.0f);  // at the wall ahead: the bullet comes straight back
    RunSeconds(1.0f);
    EXPECT_EQ(shooter()->IsDie, c.dies) << static_cast<int>(c.mode);
    EXPECT_EQ(gm->failLevelFlag(), c.dies) << static_cast<int>(c.mode);
    if (!c.dies) {
      ASSERT_EQ(Bullets().size(), 1u);
      EXPECT_LT(Bullets()[0]->transform()->position().z, -6.0f);  // flew on behind the shooter
    }
  }
}

TEST_F(ShootingFlow, ABounceShowsTheImpactEffectOfTheSurfaceOffItsFace) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 1);
  Shoot(0.0f, 1.0f);  // the metal wall ahead, its face at z = 1.8
  RunSeconds(0.3f);
  const auto& metal = gm->bulletEffectPool().EnableList();
  ASSERT_EQ(metal.size(), 1u);
  engine::ParticleSystem* effect = metal[0];
  EXPECT_EQ(effect->gameObject()->name(), "BulletEffectMetal");
  EXPECT_TRUE(effect->gameObject()->activeSelf());
  const Vector3 at = effect->transform()->position();
  EXPECT_NEAR(at.z, 1.8f - 0.1f, 1e-3f);  // 0.1 off the surface, facing out of it
  EXPECT_NEAR(effect->transform()->forward().z, -1.0f, 1e-3f);
}

TEST_F(ShootingFlow, OnlyInSurvivalDoesAHardKnockBreakTheShooter) {
  struct Case {
    GAME_TYPE mode;
    int layer;
    bool breaks;
  };
  const Case cases[] = {
      {GAME_TYPE::CLASSIC, 0, false},
      {GAME_TYPE::SURVIVAL, ricochet::GameDefine::LAYER_CRASH_OBJ_num, false},
      {GAME_TYPE::SURVIVAL, ricochet::GameDefine::LAYER_MOONIE_num, false},
      {GAME_TYPE::SURVIVAL, 0, true},
  };
  for (const Case& c : cases) {
    Enter(c.mode, 1);
    engine::GameObject* other = engine::GameObject::Create("Knock");
    other->SetLayer(c.layer);
    engine::Collision knock;
    knock.collider = static_cast<engine::Collider*>(other->AddComponentByName("BoxCollider"));
    knock.relativeVelocity = Vector3(0.0f, 0.0f, shooter()->crashSpeed + 1.0f);
    knock.contactCount = 1;
    knock.contactStorage[0].point = shooter()->transform()->position() + Vector3(0.0f, 1.0f, 0.3f);
    shooter()->OnCollisionEnter(knock);
    EXPECT_EQ(shooter()->IsDie, c.breaks) << static_cast<int>(c.mode) << " layer " << c.layer;
  }
}

TEST_F(ShootingFlow, TheSeventhQuickShotReusesTheFirstBullet) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 1);
  Shoot(-3.0f, -3.0f);
  ASSERT_EQ(Bullets().size(), 1u);
  BulletCtl* first = Bullets()[0];
  for (int i = 1; i < 6; ++i) Shoot(-3.0f, -3.0f + i);
  ASSERT_EQ(Bullets().size(), 6u);
  EXPECT_TRUE(first->gameObject()->activeSelf());  // still flying
  const Vector3 before = first->transform()->position();
  Shoot(3.0f, -3.0f);
  EXPECT_EQ(Bullets().size(), 6u);
  EXPECT_EQ(Bullets().back(), first);
  EXPECT_GT(first->transform()->position().x, before.x);  // fired again, to the right
  EXPECT_EQ(gm->curBulletNum(), 1);
}

TEST_F(ShootingFlow, ABrokenEnemyIsReportedOnce) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 2);
  EnemyCtl* enemy = gm->enemyPool().EnableList().at(0);
  const Vector3 at = enemy->transform()->position() + Vector3(0.0f, 1.0f, 0.0f);
  EXPECT_TRUE(enemy->EnableCrash(at, 50.0f));  // a bullet …
  enemy->EnableBlowUpCrash(at + Vector3(1.0f, 0.0f, 0.0f));  // … and a blast in the same step
  EXPECT_FALSE(enemy->EnableCrash(at, 50.0f));
  EXPECT_EQ(gm->activeEnemyNum(), 1);
  EXPECT_FALSE(gm->passLevelFlag());  // the second one still stands
}

TEST_F(ShootingFlow, AHostageHitAfterTheWinStaysWhole) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 2);
  for (int i = 0; i < 2; ++i) gm->enemyPool().EnableList().at(static_cast<size_t>(i))->EnableCrash(Vector3(0.0f, 1.0f, 4.0f), 50.0f);
  RunSeconds(1.5f);  // past the win delay: the level is finished
  ASSERT_TRUE(gm->finishLevelFlag());
  EnemyCtl* hostage = gm->enemyPool().EnableList().at(2);
  ASSERT_TRUE(hostage->isHostage);
  EXPECT_FALSE(hostage->EnableCrash(hostage->transform()->position(), 50.0f));
  EXPECT_FALSE(hostage->IsDie);
  EXPECT_FALSE(gm->failLevelFlag());
}

TEST_F(ShootingFlow, ReenteringKeepsTheModelsAndAGunChangeReloadsOnlyTheGun) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 1);
  PlayerCtl* p = shooter();
  const engine::GameObject* skin = p->skinObj.Get();
  const engine::GameObject* body = p->bodyObj.Get();
  const engine::GameObject* gun = p->gunObj.Get();
  ASSERT_NE(skin, nullptr);
  ASSERT_NE(body, nullptr);
  ASSERT_NE(gun, nullptr);
  ASSERT_TRUE(game->EnterLevel(GAME_TYPE::CLASSIC, 2));
  EXPECT_EQ(p->skinObj, skin);
  EXPECT_EQ(p->bodyObj, body);
  EXPECT_EQ(p->gunObj, gun);
  gm->playerData()->usedGunSkin = "gun02";
  ASSERT_TRUE(game->EnterLevel(GAME_TYPE::CLASSIC, 1));
  EXPECT_EQ(p->skinObj, skin);
  EXPECT_EQ(p->bodyObj, body);
  ASSERT_NE(p->gunObj, nullptr);
  EXPECT_EQ(p->gunObj->name(), "gun02");
  EXPECT_EQ(p->curGunId, "gun02");
}

TEST_F(ShootingFlow, AnEnemyShowsItsKeyOnlyWhenTheLevelSaysItCarriesOne) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 3);
  EnemyCtl* carrier = gm->enemyPool().EnableList().at(0);
  EnemyCtl* other = gm->enemyPool().EnableList().at(1);
  ASSERT_NE(carrier->keyObj, nullptr);
  EXPECT_TRUE(carrier->currentLevelCarryKey);
  EXPECT_TRUE(carrier->keyObj->activeSelf());
  EXPECT_FALSE(other->currentLevelCarryKey);
  EXPECT_FALSE(other->keyObj->activeSelf());
  carrier->EnableCrash(carrier->transform()->position(), 50.0f);
  EXPECT_FALSE(carrier->keyObj->activeSelf());  // it goes with its carrier
}

}  // namespace
