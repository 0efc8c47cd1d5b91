// The BOOM thrower and its projectile in a running game: the pull, the arc, the throw,
// the fuse and the projectile's layer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "game/game_flow_fixture.h"
#include "game/headless_play.h"
#include "objects/enemy_ctl.h"
#include "shooting/player_ctl.h"
#include "shooting/moonie_ctl.h"
#include "shooting/player_boom_ctl.h"

namespace {

using namespace ricochet;
using engine::Vector3;

// Positions and sizes in a record are hundredths of a world unit: the shooter stands at z -4, and
// the ground is 14 wide and 16 deep, centred on z 2.
constexpr const char* kArena =
    "@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0@SGroundA;0_0_200_0_0_0_1400_100_1600";

// Builds one level line: the key, the shared arena, then the test's own records. The tests here
// pass key 1001 and then enter BOOM level 1.
std::string Level(int key, const std::string& records) { return std::to_string(key) + "_2" + kArena + records + "\n"; }

class BoomThrower : public testing_support::GameFlowTest {
 protected:
  // Sets the manager member that TouchAt and the tests read, so it has to run before Pull. It
  // returns a value, which rules out ASSERT macros here; a failed EXPECT lets the test carry on.
  PlayerBoomCtl* Enter(int level) {
    manager = GameManager::Instance();
    manager->SetGameType(GAME_TYPE::BOOM);
    EXPECT_TRUE(game->EnterLevel(GAME_TYPE::BOOM, level));
    EXPECT_NE(manager->playerBoom(), nullptr);
    RunSeconds(0.1f);  // the thrower's first frames: it starts up
    return manager->playerBoom();
  }

  // The touch at the stage point over floor point (x, z).
  TouchContext TouchAt(float x, float z) {
    engine::Camera* camera = manager->mainCam()->GetComponent<engine::Camera>();
    const Vector3 screen = camera->WorldToScreenPoint({x, 0.0f, z});
    TouchContext context;
    // The y coordinate is flipped because ScreenToStage counts from the opposite edge of the
    // screen to WorldToScreenPoint.
    context.stagePosition = engine::Screen::ScreenToStage({screen.x, static_cast<float>(engine::Screen::height()) - screen.y});
    return context;
  }

  // Pulls from (x0, z0) to (x1, z1) over a few frames, as a finger does, then lets go.
  void Pull(PlayerBoomCtl* thrower, float x0, float z0, float x1, float z1, bool release = true) {
    // A frame runs after the begin and after each of the six moves, so the thrower handles the
    // pull step by step. With release false the touch stays down and the caller has to end it.
    thrower->OnTouchBegin(TouchAt(x0, z0));
    game->Frame();
    for (int i = 1; i <= 6; ++i) {
      const float f = static_cast<float>(i) / 6.0f;
      thrower->OnTouchMove(TouchAt(x0 + (x1 - x0) * f, z0 + (z1 - z0) * f));
      game->Frame();
    }
    // No frame follows the release, so a caller can read the new projectile's launch velocity
    // before gravity has changed it.
    if (release) thrower->OnTouchEnd(TouchAt(x1, z1));
  }

  bool ArcShown(const PlayerBoomCtl* thrower) const { return thrower->lineRender->gameObject()->activeSelf(); }

  GameManager* manager = nullptr;
};

TEST_F(BoomThrower, APullInsideTheDeadZoneThrowsNothingAndCostsNoShot) {
  StartGame(Level(1001, "@EnemyA;0_0_600_0_18000_0_100_100_100_0"));
  PlayerBoomCtl* thrower = Enter(1);
  const int bullets = manager->curBulletNum();
  EXPECT_FALSE(ArcShown(thrower));
  // At 0.6 of dragMinLength the whole pull stays inside the dead zone.
  Pull(thrower, 0.0f, -2.0f, 0.0f, -2.0f - thrower->dragMinLength * 0.6f);
  EXPECT_TRUE(manager->mooniePool().EnableObjList().empty());
  EXPECT_EQ(manager->curBulletNum(), bullets);
  // Out of the dead zone and back into it: the arc goes away again, and so does the throw.
  Pull(thrower, 0.0f, -2.0f, 0.0f, -4.0f, false);
  EXPECT_TRUE(ArcShown(thrower));
  // The finger returns to 0.2 from where the pull began. The distance from the start counts, not
  // the farthest point reached, so a player can cancel a throw this way.
  thrower->OnTouchMove(TouchAt(0.0f, -2.2f));
  EXPECT_FALSE(ArcShown(thrower));
  thrower->OnTouchEnd(TouchAt(0.0f, -2.2f));
  EXPECT_TRUE(manager->mooniePool().EnableObjList().empty());
  EXPECT_EQ(manager->curBulletNum(), bullets);
}

TEST_F(BoomThrower, TheLongestPullThrowsAtMaxSpeedAndEveryThrowRisesAtYSpeed) {
  StartGame(Level(1001, "@EnemyA;0_0_900_0_18000_0_100_100_100_0"));
  PlayerBoomCtl* thrower = Enter(1);
  const int bullets = manager->curBulletNum();
  // Speed grows evenly with the part of the pull beyond the dead zone: all of dragLength gives
  // maxSpeed, 3 more changes nothing, and half of it gives the mean of minSpeed and maxSpeed.
  struct Case { float pull; float speed; } cases[] = {
      {thrower->dragMinLength + thrower->dragLength, thrower->maxSpeed},
      {thrower->dragMinLength + thrower->dragLength + 3.0f, thrower->maxSpeed},
      {thrower->dragMinLength + thrower->dragLength * 0.5f, (thrower->minSpeed + thrower->maxSpeed) * 0.5f}};
  int thrown = 0;
  for (const Case& c : cases) {
    Pull(thrower, 0.0f, -2.0f, 0.0f, -2.0f - c.pull);
    ++thrown;
    // Earlier projectiles are still in flight, so the list grows by one with each throw and the
    // newest is at the back.
    ASSERT_EQ(static_cast<int>(manager->mooniePool().EnableObjList().size()), thrown);
    MoonieCtl* moonie = manager->mooniePool().EnableObjList().back();
    const Vector3 v = moonie->rigidbody->velocity();
    EXPECT_NEAR(std::hypot(v.x, v.z), c.speed, 0.05f) << c.pull;
    EXPECT_NEAR(v.y, thrower->ySpeed, 0.05f);
    EXPECT_NEAR(v.x, 0.0f, 0.05f);  // straight ahead, opposite the pull
    EXPECT_EQ(manager->curBulletNum(), bullets - thrown);
    EXPECT_FALSE(ArcShown(thrower));
    game->Frame();
  }
}

TEST_F(BoomThrower, TheArcEndsWhereItsCentreRayMeetsTheFloor) {
  StartGame(Level(1001, "@EnemyA;0_0_900_0_18000_0_100_100_100_0"));
  PlayerBoomCtl* thrower = Enter(1);
  Pull(thrower, 0.0f, -2.0f, 0.0f, -2.0f - (thrower->dragMinLength + thrower->dragLength), false);
  ASSERT_TRUE(ArcShown(thrower));
  // The side ray below the flight meets the floor a step early; only the centre ray's
  // hit ends the arc, on the floor where the flight comes down.
  const Vector3 start = thrower->muzzlePos->position();
  const float g = 9.81f, vy = thrower->ySpeed;
  // The landing time is the positive root of start.y + vy * t - g * t * t / 2 = 0. Multiplied by
  // the horizontal speed, it gives the distance flown from the muzzle.
  const float landing = (vy + std::sqrt(vy * vy + 2.0f * g * start.y)) / g;
  EXPECT_NEAR(thrower->effectFinalPos.y, 0.0f, 0.08f);  // the floor, give or take its collision margin
  EXPECT_NEAR(thrower->effectFinalPos.z, start.z + thrower->maxSpeed * landing, 0.15f);
  EXPECT_NEAR(thrower->effectFinalNormal.y, 1.0f, 1e-3f);
  // The hit point closes the path, and the line draws exactly the points in the list; a difference
  // here would show an arc that stops short of its marker.
  EXPECT_EQ(thrower->pathList.back(), thrower->effectFinalPos);
  EXPECT_LT(thrower->pathList.size(), 51u);
  EXPECT_EQ(thrower->lineRender->positionCount(), static_cast<int>(thrower->pathList.size()));
  const Vector3 marker = thrower->targetEffect->transform()->position();
  EXPECT_NEAR(marker.y, thrower->effectFinalPos.y + 0.02f, 1e-4f);
  EXPECT_TRUE(thrower->targetEffect->activeSelf());
  // Ends the touch that Pull left down.
  thrower->OnTouchEnd(TouchAt(0.0f, -4.8f));
}

TEST_F(BoomThrower, ASideRayGrazingAWallEndsTheArcThere) {
  // A tall wall whose side face runs 0.12 beside the flight: the centre ray passes it,
  // the side ray 0.18 out meets its front.
  StartGame(Level(1001, "@WallA;32_300_200_0_0_0_40_600_200@EnemyA;0_0_900_0_18000_0_100_100_100_0"));
  PlayerBoomCtl* thrower = Enter(1);
  Pull(thrower, 0.0f, -2.0f, 0.0f, -2.0f - (thrower->dragMinLength + thrower->dragLength), false);
  // The wall's centre is at x 0.32 and it is 0.40 wide, so its near face is at 0.12, inside the
  // 0.18 side offset. Its centre z 2 less half its depth of 2 puts the front at z 1, facing back
  // towards the thrower.
  EXPECT_NEAR(thrower->effectFinalPos.x, 0.18f, 0.01f);
  EXPECT_NEAR(thrower->effectFinalPos.z, 1.0f, 0.01f);
  EXPECT_NEAR(thrower->effectFinalNormal.z, -1.0f, 1e-3f);
  EXPECT_LT(thrower->pathList.size(), 51u);
  thrower->OnTouchEnd(TouchAt(0.0f, -4.8f));
}

TEST_F(BoomThrower, AProjectileExplodesAfterItsFuseEvenInMidAir) {
  StartGame(Level(1001, "@EnemyA;0_0_900_0_18000_0_100_100_100_0"));
  Enter(1);
  MoonieCtl* moonie = manager->GetMoonie();
  ASSERT_NE(moonie, nullptr);
  // Shot takes a start point and a velocity. Rising at 15 from height 30, the projectile is above
  // its start for about 3 s (2 * 15 / 9.81), so a shorter fuse runs out before it can touch
  // anything.
  moonie->Shot({0.0f, 30.0f, 0.0f}, {0.0f, 15.0f, 0.0f});
  const float fuse = manager->settings().moonieExplodeTime;
  EXPECT_FLOAT_EQ(moonie->explodeTime, fuse);
  // The two checks bracket the fuse, 0.1 s before it ends and 0.1 s after.
  RunSeconds(fuse - 0.1f);
  EXPECT_FALSE(moonie->isExploded);
  RunSeconds(0.2f);
  EXPECT_TRUE(moonie->isExploded);
  EXPECT_GT(moonie->transform()->position().y, 30.0f);  // still high in the air
  EXPECT_FALSE(moonie->meshRoot->activeSelf());
  // A kinematic body ignores gravity, which is what holds the burst projectile in place for the
  // last check.
  EXPECT_TRUE(moonie->rigidbody->isKinematic());
  const Vector3 at = moonie->transform()->position();
  RunSeconds(0.5f);
  EXPECT_EQ(moonie->transform()->position(), at);  // it stays where it burst
}

TEST_F(BoomThrower, AProjectileStrikingAnEnemyHarmsItOnlyByItsBlast) {
  StartGame(Level(1001, "@EnemyA;0_0_300_0_18000_0_100_100_100_0@EnemyA;400_0_800_0_18000_0_100_100_100_0"));
  Enter(1);
  // The test relies on the front of the list being the enemy of the first record, at x 0 and z 3,
  // right under the shot.
  EnemyCtl* enemy = manager->enemyPool().EnableList().front();
  MoonieCtl* moonie = manager->GetMoonie();
  moonie->Shot({0.0f, 4.0f, 3.0f}, {0.0f, -12.0f, 0.0f});  // straight down onto its head, hard
  // Falling at 12 or more from height 4 takes less than 0.34 s, so the strike has happened by now
  // while the enemy must still be alive.
  RunSeconds(0.5f);
  EXPECT_FALSE(enemy->IsDie);
  EXPECT_FALSE(moonie->lockDir);  // it touched something outside the loose-prop layer
  // Together with the first wait this makes 2.5 s, which has to outlast the fuse.
  RunSeconds(2.0f);
  EXPECT_TRUE(moonie->isExploded);
  EXPECT_TRUE(enemy->IsDie);
}

TEST_F(BoomThrower, AProjectileKeepsPointingAlongItsFlightOnALooseBoxButNotOnTheFloor) {
  StartGame(Level(1001, "@RBoxA;0_50_300_0_0_0;1000;0@EnemyA;400_0_800_0_18000_0_100_100_100_0"));
  Enter(1);
  MoonieCtl* moonie = manager->GetMoonie();
  // The box's centre is at height 0.5 and the projectile starts at 1.6 with a gentle push down, so
  // it touches the box before anything else.
  moonie->Shot({0.0f, 1.6f, 3.0f}, {0.0f, -1.0f, 0.0f});  // drops onto the box
  RunSeconds(0.3f);
  // Contact with a loose prop leaves lockDir set; the floor, in another layer, clears it below.
  EXPECT_TRUE(moonie->lockDir);
  moonie->rigidbody->SetVelocity({3.0f, 0.0f, 0.0f});  // rolls off onto the floor
  RunSeconds(1.0f);
  EXPECT_FALSE(moonie->lockDir);
}

TEST_F(BoomThrower, TheThrowerAndTheShooterEachKeepTheirTouchesAcrossModes) {
  StartGame();
  // The last play repeats the first after a change to CLASSIC and back. A controller that lost its
  // touches in the switch could not make its shot, and the play would not end in a win.
  const struct { GAME_TYPE mode; const char* script; } plays[] = {
      {GAME_TYPE::BOOM, "throw 0 6.5"}, {GAME_TYPE::CLASSIC, "shoot 0 6"}, {GAME_TYPE::BOOM, "throw 0 6.5"}};
  for (const auto& play : plays) {
    SCOPED_TRACE(play.script);
    std::string error;
    std::optional<PlayScript> script = PlayScript::Parse(play.script, "test", error);
    ASSERT_TRUE(script) << error;
    std::optional<PlayResult> result = HeadlessPlay::Run(*game, play.mode, 1, *script, error);
    ASSERT_TRUE(result) << error;
    EXPECT_EQ(result->outcome, "win") << result->ToJson();
  }
  // Enter is not used in this test, so the manager member is set here. The last play was BOOM,
  // which leaves the thrower active and the shooter inactive.
  manager = GameManager::Instance();
  EXPECT_TRUE(manager->playerBoom()->gameObject()->activeSelf());
  EXPECT_FALSE(manager->player()->gameObject()->activeSelf());
}

TEST_F(BoomThrower, AScriptedThrowLandsOnItsPointOrGoesAsFarAsItCan) {
  // For the throw that is out of reach the landing point is not used; its launch speed is checked
  // instead.
  struct Case { const char* script; Vector3 landing; bool farthest; } cases[] = {
      {"throw 0 5", {0.0f, 0.0f, 5.0f}, false},
      {"throw -3 2", {-3.0f, 0.0f, 2.0f}, false},
      {"throw 0 60", {0.0f, 0.0f, 0.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The enemies stand 6 to either side at z 9, away from the points aimed at.
    StartGame(Level(1001, "@EnemyA;600_0_900_0_18000_0_100_100_100_0@EnemyA;-600_0_900_0_18000_0_100_100_100_0"));
    std::string error;
    std::optional<PlayScript> script = PlayScript::Parse(c.script, "test", error);
    ASSERT_TRUE(script) << error;
    // A result is enough here, whatever its outcome, since these throws are not meant to win the
    // level.
    ASSERT_TRUE(HeadlessPlay::Run(*game, GAME_TYPE::BOOM, 1, *script, error, 120)) << error;
    manager = GameManager::Instance();
    PlayerBoomCtl* thrower = manager->playerBoom();
    ASSERT_EQ(manager->mooniePool().EnableObjList().size(), 1u);
    if (c.farthest) {
      // A point 60 ahead is too far, so the script has to throw at the top speed rather than give
      // up.
      EXPECT_NEAR(std::hypot(thrower->moonieSpeed.x, thrower->moonieSpeed.z), thrower->maxSpeed, 1e-3f);
    } else {
      EXPECT_NEAR(thrower->effectFinalPos.x, c.landing.x, 0.25f);
      EXPECT_NEAR(thrower->effectFinalPos.z, c.landing.z, 0.25f);
    }
  }
}

}  // namespace
