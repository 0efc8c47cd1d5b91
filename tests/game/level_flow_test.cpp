// Levels built, played and removed by the game flow with the real objects: hostages,
// pools handing the same objects back, blast waves and chain reactions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_settings.h"
#include "game/game_flow_fixture.h"
#include "objects/bomb.h"
#include "visuals/camera_shake.h"
#include "objects/enemy_ctl.h"
#include "objects/solid_box.h"
#include "shooting/player_ctl.h"

namespace {

using ricochet::Bomb;
using ricochet::EnemyCtl;
using ricochet::GAME_TYPE;
using ricochet::GameManager;
using ricochet::LevelOutcome;

// Level file units: hundredths. The shooter at z = -4 faces +Z.
const std::string kHead =
    "@PShooterA;0_0_-400_0_0_0@MCameraA;0_1300_-1100_5000_0_0@SGroundA;0_0_0_0_0_0";
// A bomb standing on a block so that it sits at the bullets' height (1.2).
std::string BombOnBlock(int x, int z, int radius, int id = 0) {
  // All arguments are in file units, so a radius of 350 is 3.5 world units. Block and bomb share x
  // and z, with the block at height 0.4 and the bomb at 1.2.
  const std::string xs = std::to_string(x), zs = std::to_string(z);
  return "@WallA;" + xs + "_40_" + zs + "_0_0_0_80_80_80@BombA;" + xs + "_120_" + zs + "_0_0_0;" +
         std::to_string(radius) + ";1500;100;" + std::to_string(id);
}
// The turn of 18000 is 180 degrees about the vertical axis, which makes the figure face -Z,
// towards the shooter. Hostages use the same entry with another name.
std::string Enemy(int x, int z, const char* name = "EnemyA") {
  return std::string("@") + name + ";" + std::to_string(x) + "_0_" + std::to_string(z) + "_0_18000_0_100_100_100_0";
}

// Each line starts with its key and the number of extra bullets: 1_2 is CLASSIC level 1 with 2
// extra. Keys from 1001 belong to BOOM, 2001 to RESCUE and 3004 to SURVIVAL.
std::string Levels() {
  return
      // 1: two enemies and a hostage.
      "1_2" + kHead + Enemy(-200, 600) + Enemy(200, 600) + Enemy(0, 900, "EHostageA") + "\n" +
      // 2: an enemy with a hostage straight behind it.
      "2_0" + kHead + Enemy(0, 500) + Enemy(0, 800, "EHostageA") + "\n" +
      // 3: a bomb chain: A at x = 0, B 3 units to the right, an enemy by B, one far away.
      "3_0" + kHead + BombOnBlock(0, 600, 350) + BombOnBlock(300, 600, 350) + Enemy(450, 700) + Enemy(-400, 1100) + "\n" +
      // 4: a bomb next to the shooter, a far enemy.
      "4_0" + kHead + BombOnBlock(150, -300, 300) + Enemy(0, 1000) + "\n" +
      // 5: a bomb among boxes.
      "5_0" + kHead + BombOnBlock(0, 600, 400) + Enemy(0, 1100) +
      [] {
        // Four rows of seven boxes, from x = -1.5 to 1.5 and z = 7.0 to 8.5. The farthest is about
        // 3.1 units from the bomb, inside its radius of 4, so distance alone excludes none of
        // them.
        std::string boxes;
        for (int i = 0; i < 28; ++i) {
          boxes += "@RBoxA;" + std::to_string(-150 + (i % 7) * 50) + "_25_" + std::to_string(700 + (i / 7) * 50) +
                   "_0_0_0_40_40_40;500;0";
        }
        return boxes;
      }() + "\n" +
      // 7: for the ambient colour; an unknown enemy name.
      "7_0" + kHead + Enemy(0, 600) + Enemy(300, 600, "EnemyZ") + "\n" +
      "1001_0" + kHead + Enemy(0, 600) + "\n" +
      "2001_0" + kHead + Enemy(-150, 600) + Enemy(150, 600, "EHostageA") + "\n" +
      "3004_0" + kHead + BombOnBlock(150, -300, 300) + Enemy(0, 1000) + "\n";
}

class LevelFlow : public testing_support::GameFlowTest {
 protected:
  // Starts a game on the test levels and enters one. The finish callback is set before entering so
  // that no result is missed; it stores into the fixture, which must outlive the game's use of it.
  GameManager* Enter(GAME_TYPE mode, int level) {
    GameManager* gm = StartGame(Levels());
    gm->onLevelFinished = [this](const LevelOutcome& o) { outcome = o; };
    EXPECT_TRUE(game->EnterLevel(mode, level));
    RunSeconds(0.5f);  // everyone lands
    return gm;
  }
  // Returns the first enabled bomb within 0.5 of x, or null. Bombs that blew up can still be
  // found, which lets tests read IsDie after the blast.
  Bomb* BombNear(GameManager* gm, float x) {
    for (Bomb* bomb : gm->bombPool().EnableList()) {
      if (std::abs(bomb->transform()->position().x - x) < 0.5f) return bomb;
    }
    return nullptr;
  }
  // Stays empty until the level reports its end, so tests assert that it is set before reading it.
  std::optional<LevelOutcome> outcome;
};

TEST_F(LevelFlow, HostagesAreCountedAndMustStayAlive) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 1);
  // The pool counts the hostage as well, 2 + 1 = 3, whereas activeEnemyNum leaves hostages out and
  // drops to 1 after the first hit.
  EXPECT_EQ(gm->enemyPool().EnableList().size(), 3u);
  EXPECT_EQ(gm->rescuePersonNum(), 1);
  // ShootAt takes world units, so (-2, 6) aims at the enemy written as -200, 600 in the level
  // text.
  ShootAt(-2, 6);
  RunSeconds(0.5f);
  EXPECT_EQ(gm->activeEnemyNum(), 1);
  EXPECT_FALSE(gm->passLevelFlag());
  ShootAt(2, 6);
  RunSeconds(0.5f);
  EXPECT_TRUE(gm->passLevelFlag()) << "the second enemy is the last one";
  // The win flag is raised at once but the outcome follows after a delay, hence the further second
  // before reading it.
  RunSeconds(1.0f);
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->win);
  EXPECT_EQ(outcome->starsOrFailType, 3) << "5 bullets, 2 fired";
}

TEST_F(LevelFlow, ABulletThroughTheLastEnemyIntoAHostageLosesWithType2) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 2);
  // Enemy and hostage both stand at x = 0, at z = 5 and z = 8, so one straight shot meets them in
  // turn.
  ShootAt(0, 5);
  RunSeconds(0.6f);
  EXPECT_TRUE(gm->passLevelFlag());
  // Both flags can be set together. The outcome is decided after the delay, and there the failure
  // outweighs the win.
  EXPECT_TRUE(gm->failLevelFlag()) << "the same bullet broke the hostage inside the win delay";
  RunSeconds(2.0f);
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->win);
  EXPECT_EQ(outcome->starsOrFailType, 2);
}

TEST_F(LevelFlow, RescueKeepsFiringAfterTheWinAndAHostageShotThenLoses) {
  GameManager* gm = Enter(GAME_TYPE::RESCUE, 1);
  ShootAt(-1.5, 6);
  RunSeconds(0.5f);
  ASSERT_TRUE(gm->passLevelFlag());
  // The win flag is already set when this shot is fired at the hostage at x = 1.5. It has to
  // count, so the final result is a loss of type 2, as for a hostage hit in CLASSIC.
  ShootAt(1.5, 6);
  RunSeconds(5.0f);
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->win);
  EXPECT_EQ(outcome->starsOrFailType, 2);
}

TEST_F(LevelFlow, TheBlastWaveReachesABombAfterDistanceOverItsSpeed) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 3);
  Bomb* first = BombNear(gm, 0.0f);
  Bomb* second = BombNear(gm, 3.0f);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The speed is read from the settings so that the expected delay follows the configuration
  // instead of a fixed number.
  const float speed = gm->settings().bombSpeed;
  ASSERT_GT(speed, 0.0f);
  ShootAt(0, 6);
  int framesToFirst = 0;
  // The limit of 120 frames, two seconds at 60 per second, ends the loop if the bomb is missed;
  // the assertion after it then fails instead of the test hanging.
  while (!first->IsDie && framesToFirst < 120) {
    game->Frame();
    ++framesToFirst;
  }
  ASSERT_TRUE(first->IsDie);
  EXPECT_FALSE(second->IsDie) << "the wave has not arrived yet";
  int framesBetween = 0;
  while (!second->IsDie && framesBetween < 120) {
    game->Frame();
    ++framesBetween;
  }
  ASSERT_TRUE(second->IsDie) << "a chain reaction";
  // Distance over speed gives seconds, and 60 frames make a second. At a speed of 10, for example,
  // 3 units take 0.3 seconds or 18 frames; the tolerance absorbs rounding to whole frames.
  const float expected = 3.0f / speed * 60.0f;
  EXPECT_NEAR(framesBetween, expected, 1.5f) << "delayed calls count real seconds";
  RunSeconds(0.5f);
  // The enemy at (4.5, 7) is about 4.6 from the first bomb, beyond its 3.5 radius, but 1.8 from
  // the second. Its death therefore shows that the second bomb has a blast of its own.
  EXPECT_EQ(gm->activeEnemyNum(), 1) << "the second blast reached the enemy by it, not the far one";
}

TEST_F(LevelFlow, ABombShakesTheCameraAndLeavesItWhereItWas) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 4);
  ASSERT_NE(gm->cameraShake(), nullptr);
  engine::Transform* camera = gm->cameraShake()->transform();
  const engine::Vector3 before = camera->localEulerAngles();
  Bomb* bomb = BombNear(gm, 1.5f);
  ASSERT_NE(bomb, nullptr);
  // Blown up directly, so no bullet flight comes between the saved angles and the shake.
  bomb->BlowUp();
  game->Frame();
  // Compares rotations by the angle between them, because different Euler angles can describe the
  // same rotation.
  EXPECT_GT(engine::RotationAngle(camera->localRotation(), engine::EulerToRotation(before)), 0.05f) << "shaking";
  RunSeconds(0.5f);
  EXPECT_LT(engine::RotationAngle(camera->localRotation(), engine::EulerToRotation(before)), 1e-3f);
}

TEST_F(LevelFlow, ABlastHarmsTheShooterOnlyInSurvival) {
  {
    GameManager* gm = Enter(GAME_TYPE::CLASSIC, 4);
    ShootAt(1.5, -3);
    RunSeconds(2.0f);
    // Shows that the blast did happen; without it, a missed shot would also leave the shooter
    // alive. The bomb is about 1.8 units from the shooter, within its radius of 3.
    ASSERT_TRUE(BombNear(gm, 1.5f)->IsDie);
    EXPECT_FALSE(gm->player()->IsDie);
    EXPECT_FALSE(gm->failLevelFlag());
  }
  // Key 3004 has the same layout as level 4, so the mode is what makes the difference. The
  // shooter's death gives fail type 1, a hostage's type 2.
  GameManager* gm = Enter(GAME_TYPE::SURVIVAL, 4);
  ShootAt(1.5, -3);
  RunSeconds(0.5f);
  ASSERT_TRUE(BombNear(gm, 1.5f)->IsDie);
  EXPECT_TRUE(gm->player()->IsDie);
  RunSeconds(2.0f);
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->win);
  EXPECT_EQ(outcome->starsOrFailType, 1);
}

TEST_F(LevelFlow, ABlastReachesAtMostTwentyColliders) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 5);
  // A copy of the list, so the index of a box keeps matching its entry in fastest while the level
  // runs.
  const std::vector<ricochet::SolidBox*> boxes = gm->solidBoxPool().EnableList();
  ASSERT_EQ(boxes.size(), 28u);
  std::vector<float> fastest(boxes.size(), 0.0f);
  ShootAt(0, 6);
  for (int frame = 0; frame < 60; ++frame) {
    game->Frame();
    for (size_t i = 0; i < boxes.size(); ++i) {
      auto* body = boxes[i]->gameObject()->GetComponent<engine::Rigidbody>();
      ASSERT_NE(body, nullptr);
      // Keeps the peak speed of each box, as a pushed box may have come to rest again by the last
      // frame.
      fastest[i] = std::max(fastest[i], glm::length(body->velocity()));
    }
  }
  ASSERT_TRUE(BombNear(gm, 0.0f)->IsDie);
  const int pushed = static_cast<int>(std::count_if(fastest.begin(), fastest.end(), [](float v) { return v > 0.05f; }));
  EXPECT_GT(pushed, 0) << "pushed " << pushed;
  // With 28 boxes in range and 20 slots, one of them taken by the bomb, at most 19 boxes can be
  // moved.
  EXPECT_LE(pushed, GameManager::kExploreBufferSize - 1) << "the bomb's own collider takes one of the 20 slots";
}

TEST_F(LevelFlow, LeavingALevelHandsEveryObjectBackAndTheNextBuildReusesThem) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 3);
  ricochet::PlayerCtl* shooter = gm->player();
  // Lists are copied before anything breaks and sorted before comparing, because the pool may hand
  // the same objects back in another order.
  std::vector<EnemyCtl*> enemies = gm->enemyPool().EnableList();
  std::vector<Bomb*> bombs = gm->bombPool().EnableList();
  ShootAt(0, 6);  // break things before leaving
  RunSeconds(1.0f);
  gm->Retry();
  // Retry starts a state change that has to be finished before the rebuilt level can be inspected.
  EXPECT_TRUE(game->FinishStateChange());
  EXPECT_EQ(gm->player(), shooter);
  std::vector<EnemyCtl*> enemiesAgain = gm->enemyPool().EnableList();
  std::sort(enemies.begin(), enemies.end());
  std::sort(enemiesAgain.begin(), enemiesAgain.end());
  EXPECT_EQ(enemiesAgain, enemies) << "the same enemies, reset";
  std::vector<Bomb*> again = gm->bombPool().EnableList();
  std::sort(bombs.begin(), bombs.end());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, bombs);
  for (EnemyCtl* enemy : gm->enemyPool().EnableList()) EXPECT_FALSE(enemy->IsDie);
  for (Bomb* bomb : gm->bombPool().EnableList()) EXPECT_FALSE(bomb->IsDie);
  EXPECT_TRUE(gm->bulletPool().EnableObjList().empty()) << "bullets went back to their pool";

  Settle();
  gm->ChangeGameState(ricochet::GAME_STATE::MENU, 1);
  EXPECT_TRUE(game->FinishStateChange());
  EXPECT_TRUE(gm->enemyPool().EnableList().empty());
  EXPECT_TRUE(gm->bombPool().EnableList().empty());
  EXPECT_FALSE(shooter->gameObject()->activeSelf());
  // Objects returned to the pool are switched off, not destroyed, so the pointers taken in the
  // first build can still be read here.
  for (EnemyCtl* enemy : enemies) EXPECT_FALSE(enemy->gameObject()->activeSelf());
}

TEST_F(LevelFlow, AnUnknownObjectIsLeftOutAndTheAmbientColourFollowsTheLevel) {
  engine::LogCapture log;
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 7);
  EXPECT_EQ(gm->enemyPool().EnableList().size(), 1u);
  EXPECT_TRUE(log.Contains("Person/EnemyZ")) << "the error names the missing resource";
  const std::vector<glm::vec4>& colours = gm->settings().ambientColorList;
  ASSERT_FALSE(colours.empty());
  // The level number wraps around the colour list: with 5 colours, level 7 would use index 2. The
  // check for an empty list above also prevents a division by zero.
  EXPECT_EQ(engine::RenderSettings::ambientLight(), colours[7 % colours.size()]);
}

TEST_F(LevelFlow, ABoomLevelLeavesTheShooterOutAndTheNextClassicLevelTakesItBack) {
  GameManager* gm = Enter(GAME_TYPE::CLASSIC, 1);
  ricochet::PlayerCtl* shooter = gm->player();
  ASSERT_NE(shooter, nullptr);
  // The mode must be set before the state change, since the change passes just a level number: 1
  // in BOOM means key 1001.
  gm->SetGameType(GAME_TYPE::BOOM);
  Settle();
  gm->ChangeGameState(ricochet::GAME_STATE::GAME, 1);
  EXPECT_TRUE(game->FinishStateChange());
  EXPECT_EQ(gm->curGameType(), GAME_TYPE::BOOM);
  EXPECT_FALSE(shooter->gameObject()->activeSelf()) << "the thrower's level";
  EXPECT_EQ(gm->enemyPool().EnableList().size(), 1u);
  gm->SetGameType(GAME_TYPE::CLASSIC);
  Settle();
  gm->ChangeGameState(ricochet::GAME_STATE::GAME, 2);
  EXPECT_TRUE(game->FinishStateChange());
  EXPECT_EQ(gm->player(), shooter) << "the same shooter object";
  EXPECT_TRUE(shooter->gameObject()->activeSelf());
}

}  // namespace
