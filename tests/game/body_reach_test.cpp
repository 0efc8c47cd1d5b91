// A ball going on along a straight line, rolling or carried by a belt running its way, is
// bounded by the wall square across its line; one that may leave its line, come back
// along it, set itself off or meet anything on its way is not. A plank swinging on its
// hinge is bounded by the height its energy lifts it to.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/game_flow_fixture.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/level_restart.h"
#include "game/rolling_reach.h"
#include "game/swing_reach.h"
#include "game/solver_try.h"
#include "objects/bomb.h"
#include "objects/joint_root.h"

namespace {

using engine::Vector3;
using ricochet::GAME_TYPE;

class BodyReachTest : public testing_support::GameFlowTest {
 protected:
  void TearDown() override {
    restart.reset();
    GameFlowTest::TearDown();
  }

  // Classic `level` played for `frames` frames from its start, with no shot.
  void Play(int level, int frames) {
    restart.reset();  // it stands on the game StartGame replaces
    StartGame();
    restart = std::make_unique<ricochet::LevelRestart>(*game);
    std::string error;
    ASSERT_TRUE(restart->Begin(GAME_TYPE::CLASSIC, level, error)) << error;
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(restart->run().Step());
  }

  // The level's bomb lying nearest to `x` across the level.
  engine::Rigidbody* BombNear(float x) {
    engine::Rigidbody* nearest = nullptr;
    for (ricochet::Bomb* bomb : restart->manager().bombPool().EnableList()) {
      engine::Rigidbody* body = bomb->gameObject()->GetComponent<engine::Rigidbody>();
      if (nearest == nullptr || std::abs(body->position().x - x) < std::abs(nearest->position().x - x)) nearest = body;
    }
    return nearest;
  }

  std::unique_ptr<ricochet::LevelRestart> restart;
};

// Classic 51: the bomb rides the running belt along +x, at 1.2 m/s, towards the right
// wall's face at x = 4.8, past the bays in the wall at z = 8.6. Whatever its speed along
// the belt, it keeps to that line; sideways, spun about the line, sent back against the
// belt or fast enough to go off at the wall, it does not.
TEST_F(BodyReachTest, ABombOnARunningBeltKeepsToItsLineUpToTheWall) {
  struct Case {
    const char* what;
    std::optional<Vector3> velocity;
    std::optional<Vector3> spin;
    bool bounded;
  };
  const std::vector<Case> cases = {
      {"as the belt carries it", std::nullopt, std::nullopt, true},
      {"slower than the belt", Vector3(0.3f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -0.75f), true},
      {"drifting sideways", Vector3(1.2f, 0.0f, 0.05f), std::nullopt, false},
      {"spun about its line", std::nullopt, Vector3(2.0f, 0.0f, -3.0f), false},
      {"spun about the upright", std::nullopt, Vector3(0.0f, 2.0f, -3.0f), false},
      {"sent back against the belt", Vector3(-1.2f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 3.0f), false},
      {"rising off the belt", Vector3(1.2f, 1.0f, 0.0f), std::nullopt, false},
      {"fast enough to go off at the wall", Vector3(6.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -15.0f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(51, 60);
    engine::Rigidbody* bomb = BombNear(-3.0f);
    ASSERT_NE(bomb, nullptr);
    if (c.velocity) bomb->SetVelocity(*c.velocity);
    if (c.spin) bomb->SetAngularVelocity(*c.spin);
    ricochet::RollingLine line;
    const bool bounded = ricochet::RollingReach(restart->manager(), *bomb, ricochet::kTryWindowSeconds, line);
    EXPECT_EQ(bounded, c.bounded);
    if (!bounded || !c.bounded) continue;
    const engine::Bounds& box = line.sweep.box;
    EXPECT_EQ(line.sweep.own, bomb);
    EXPECT_LE(box.min.x, bomb->position().x - 0.4f);
    EXPECT_NEAR(box.max.x, 4.8f, 0.02f) << "up to the right wall's face";
    EXPECT_GT(box.min.z, 7.0f);
    EXPECT_LT(box.max.z, 8.0f);
    EXPECT_LT(box.min.y, 0.0f) << "down onto the floor past the belt's end";
    EXPECT_TRUE(ricochet::StaysOnLine(*bomb, line));
  }
}

// Classic 74: a bomb by the back wall, rolled slowly towards the shooter, runs into the
// wall at z = 9.2 before it. Rolled at the man beside it, or along the wall's face, the
// line is not bounded.
TEST_F(BodyReachTest, ARollingBombIsBoundedOnlyByAWallSquareAcrossItsWay) {
  struct Case {
    const char* what;
    std::optional<Vector3> velocity;
    bool bounded;
  };
  const std::vector<Case> cases = {
      {"rolled towards the shooter", Vector3(0.0f, 0.0f, -0.3f), true},
      {"rolled at the man beside it", Vector3(-0.5f, 0.0f, 0.0f), false},
      {"rolled aslant at the wall", Vector3(0.1f, 0.0f, -0.5f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(74, 120);
    engine::Rigidbody* bomb = BombNear(2.0f);
    ASSERT_NE(bomb, nullptr);
    if (c.velocity) {
      bomb->SetVelocity(*c.velocity);
      const float r = 0.4f;
      bomb->SetAngularVelocity(glm::cross(Vector3(0.0f, 1.0f, 0.0f), *c.velocity) / r);  // rolling that way
    }
    ricochet::RollingLine line;
    const bool bounded = ricochet::RollingReach(restart->manager(), *bomb, ricochet::kTryWindowSeconds, line);
    EXPECT_EQ(bounded, c.bounded);
    if (!bounded || !c.bounded) continue;
    EXPECT_NEAR(line.sweep.box.min.z, 9.2f, 0.02f) << "down to the wall's face";
    EXPECT_LE(line.sweep.box.max.z, bomb->position().z + 0.42f);
    EXPECT_GT(line.sweep.box.min.x, 1.56f) << "clear of the man beside it";
  }
}

// Rescue 44: a plank 2.6 m long hangs from a hinge 3 m up, an enemy standing 0.9 m
// behind it. Knocked gently, it swings within the part of its circle its energy lifts it
// to, clear of the enemy, however long it swings; knocked hard, that part holds him.
TEST_F(BodyReachTest, AHingedPlankSwingsNoHigherThanItsEnergyLetsIt) {
  struct Case {
    const char* what;
    float spin;  // about its hinge, rad/s
    bool bounded;
  };
  const std::vector<Case> cases = {
      {"hanging still", 0.0f, true},
      {"knocked gently", 0.3f, true},
      {"knocked back gently", -0.3f, true},
      {"knocked hard", 2.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart.reset();
    StartGame();
    restart = std::make_unique<ricochet::LevelRestart>(*game);
    std::string error;
    ASSERT_TRUE(restart->Begin(GAME_TYPE::RESCUE, 44, error)) << error;
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(restart->run().Step());
    engine::Rigidbody* plank = nullptr;
    for (ricochet::JointRoot* joint : restart->manager().jointItemPool().EnableList()) {
      engine::Rigidbody* body = joint->rigidbody.Get();
      if (std::abs(body->position().x) < 0.01f) plank = body;  // the one before the enemy at x = 0
    }
    ASSERT_NE(plank, nullptr);
    plank->SetAngularVelocity(Vector3(c.spin, 0.0f, 0.0f));
    ricochet::SwingBound bound;
    const bool bounded = ricochet::SwingReach(restart->manager(), *plank, bound);
    EXPECT_EQ(bounded, c.bounded);
    if (!bounded || !c.bounded) continue;
    ASSERT_FALSE(bound.sweeps.empty());
    float nearest = 1e9f, farthest = -1e9f, lowest = 1e9f;
    for (const ricochet::MoverSweep& sweep : bound.sweeps) {
      EXPECT_EQ(sweep.own, plank);
      nearest = std::min(nearest, sweep.box.min.z);
      farthest = std::max(farthest, sweep.box.max.z);
      lowest = std::min(lowest, sweep.box.min.y);
    }
    EXPECT_LT(farthest, 4.9f - 0.36f) << "clear of the enemy behind it";
    EXPECT_LE(nearest, 4.0f - 0.1f) << "its own thickness at least";
    EXPECT_LT(lowest, 0.45f) << "down to its lowest point";
    EXPECT_TRUE(ricochet::SwingsWithin(restart->manager(), *plank, bound));
    plank->SetAngularVelocity(Vector3(c.spin == 0.0f ? 0.5f : 2.0f * c.spin, 0.0f, 0.0f));
    EXPECT_FALSE(ricochet::SwingsWithin(restart->manager(), *plank, bound)) << "more energy than it was bounded for";
  }
}

}  // namespace
