// A BOOM try whose throw can no longer change anything stops before the fuse has burnt
// down, and ends exactly as the same throw played on to the end of its window; so does
// one whose blast surely decides the level; a throw whose blast reaches an enemy, a bomb
// or a box otherwise plays on past its blast.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_flow_fixture.h"
#include "game/level_restart.h"
#include "game/solver_try.h"

namespace {

using ricochet::SolverCandidate;
using ricochet::TryOutcome;

class ThrowForecastTest : public testing_support::GameFlowTest {};

TEST_F(ThrowForecastTest, AThrowThatCanChangeNothingEndsBeforeItsBlast) {
  // The fuse of every projectile (the scene settings' moonieExplodeTime), and the game
  // time by which a throw at the level's start has left the thrower's hand.
  constexpr float kFuse = 2.0f;
  constexpr float kThrown = 0.2f;
  // A high throw comes down after about 1.6 s.
  constexpr float kLanded = 1.6f;
  enum class Ends { BeforeLanding, AsItLands, OffAWall, BeforeBlast, AfterBlast };
  struct Case {
    int level;
    float dx, dz;  // the throw's floor point, from the thrower
    Ends ends;
    TryOutcome outcome;
    int kills;
    int changes;
  };
  const std::vector<Case> cases = {
      // Into the empty corner behind the thrower: judged harmless as it leaves the hand.
      {1, -8.0f, -3.0f, Ends::BeforeLanding, TryOutcome::Undecided, 0, 0},
      // The same in levels with a toy and with a door that wait for a trigger far off.
      {19, -7.2f, -3.0f, Ends::BeforeLanding, TryOutcome::Undecided, 0, 0},
      {32, -7.2f, -3.0f, Ends::BeforeLanding, TryOutcome::Undecided, 0, 0},
      // Into the side wall: it drops down the face and rolls on along it, slower, far
      // short of the enemy: judged as it leaves the hand.
      {1, -7.2f, 5.8f, Ends::BeforeLanding, TryOutcome::Undecided, 0, 0},
      // Over the top of the side wall, clear of it, onto the floor beyond: judged as it
      // leaves the hand too.
      {8, 7.2f, 1.8f, Ends::BeforeLanding, TryOutcome::Undecided, 0, 0},
      // Into the empty corner while a shutter slides to and fro across the far gap:
      // it keeps out of the shutter's way, so it is judged as it leaves the hand.
      {21, -8.0f, -3.0f, Ends::BeforeLanding, TryOutcome::Undecided, 0, 0},
      // Down by the side wall, rolling into it aslant: it runs on along the wall's face,
      // out of the enemy's reach, so it is judged as it leaves the hand.
      {1, -5.6f, 7.4f, Ends::BeforeLanding, TryOutcome::Undecided, 0, 0},
      // Clipping the top of the side wall, it comes off it clear of everything and is
      // judged again on its new arc, long before it comes to rest.
      {9, -6.4f, 1.0f, Ends::OffAWall, TryOutcome::Undecided, 0, 0},
      // Down onto the flat top of the side wall and on over it: it can only go on
      // outwards, farther from the enemies than a blast reaches, which is seen as it
      // leaves the hand.
      {5, 6.4f, 5.0f, Ends::BeforeLanding, TryOutcome::Undecided, 0, 0},
      {3, -6.4f, 3.4f, Ends::BeforeLanding, TryOutcome::Undecided, 0, 0},
      // Off the back corner it lands spinning about its own way, which drifts it aside
      // as it rolls: followed along its line, widened by that drift, before its blast.
      {9, -6.4f, 15.4f, Ends::BeforeBlast, TryOutcome::Undecided, 0, 0},
      // Short, to the side, the enemy far off: harmless once it has landed and slowed.
      {3, -5.6f, 0.2f, Ends::BeforeBlast, TryOutcome::Undecided, 0, 0},
      // Rolling on bare floor straight at the enemy behind the low wall, it slows to a
      // roll and bursts short of his reach: judged as soon as it rolls.
      {1, 0.0f, 5.0f, Ends::AsItLands, TryOutcome::Undecided, 0, 0},
      // The blast reaches the enemy: a win, at the kill.
      {1, 0.0f, 9.8f, Ends::AfterBlast, TryOutcome::Win, 1, 0},
      // Its blast will surely reach him and nothing else: the win is known before it
      // bursts, whether it comes to lie still by him or rolls on beyond.
      {1, 0.0f, 7.4f, Ends::BeforeBlast, TryOutcome::Win, 1, 0},
      {1, -1.6f, 9.8f, Ends::BeforeBlast, TryOutcome::Win, 1, 0},
      // Within reach of a hostage and of nothing else a blast acts on: the loss is known too.
      {17, 3.2f, 4.2f, Ends::BeforeBlast, TryOutcome::Fail, 0, 0},
      // The blast sets off a chain of three bombs, whose own blasts are not foreseen.
      {9, -3.2f, 4.2f, Ends::AfterBlast, TryOutcome::Win, 2, 3},
      // The blast reaches a bomb, which goes off.
      {7, -0.8f, 5.0f, Ends::AfterBlast, TryOutcome::Undecided, 0, 1},
      // The blast reaches one enemy of two.
      {5, -2.4f, 5.0f, Ends::AfterBlast, TryOutcome::Undecided, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "BOOM " << c.level << " throw " << c.dx << " " << c.dz);
    StartGame();
    ricochet::LevelRestart start(*game);
    std::string error;
    ASSERT_TRUE(start.Begin(ricochet::GAME_TYPE::BOOM, c.level, error)) << error;
    const SolverCandidate throwing{SolverCandidate::Kind::Throw, 0.0f, c.dx, c.dz};
    const auto cut = ricochet::RunTry(start.run(), start.manager(), throwing, 0.0f);
    ASSERT_TRUE(start.Restart(error)) << error;
    const auto full = ricochet::RunTry(start.run(), start.manager(), throwing, 0.0f, ricochet::TryEnd::AtWindow);

    EXPECT_EQ(static_cast<int>(cut.outcome), static_cast<int>(c.outcome));
    EXPECT_EQ(cut.kills, c.kills);
    EXPECT_EQ(cut.changes, c.changes);
    EXPECT_EQ(static_cast<int>(full.outcome), static_cast<int>(cut.outcome));
    EXPECT_EQ(full.stars, cut.stars);
    EXPECT_EQ(full.kills, cut.kills);
    EXPECT_EQ(full.changes, cut.changes);
    switch (c.ends) {
      case Ends::BeforeLanding: EXPECT_LT(cut.stoppedAt, kThrown + 1.0f); break;
      case Ends::AsItLands: EXPECT_LT(cut.stoppedAt, kLanded + 0.15f); break;
      case Ends::OffAWall: EXPECT_LT(cut.stoppedAt, kLanded + 0.05f); break;
      case Ends::BeforeBlast: EXPECT_LT(cut.stoppedAt, kThrown + kFuse - 0.1f); break;
      case Ends::AfterBlast: EXPECT_GT(cut.stoppedAt, kFuse); break;
    }
  }
}

}  // namespace
