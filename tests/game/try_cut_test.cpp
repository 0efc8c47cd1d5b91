// A solver's try stops as soon as nothing can decide it any more, and ends exactly as the
// same try played on to the end of its window: same outcome, stars and kills.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_flow_fixture.h"
#include "game/level_restart.h"
#include "game/solver_try.h"

namespace {

using ricochet::GAME_TYPE;
using ricochet::SolverCandidate;
using ricochet::TryEnd;
using ricochet::TryOutcome;
using ricochet::TryResult;

class TryCutTest : public testing_support::GameFlowTest {
 protected:
  // The shot along `angle` on a shipped level, stopped early and then, the level begun
  // again, played to the window.
  std::pair<TryResult, TryResult> BothWays(GAME_TYPE mode, int level, float angle, float at = 0.0f) {
    StartGame();
    ricochet::LevelRestart start(*game);
    std::string error;
    EXPECT_TRUE(start.Begin(mode, level, error)) << error;
    const SolverCandidate shot{SolverCandidate::Kind::Shot, angle, 0.0f, 0.0f};
    const TryResult cut = ricochet::RunTry(start.run(), start.manager(), shot, at);
    EXPECT_TRUE(start.Restart(error)) << error;
    const TryResult full = ricochet::RunTry(start.run(), start.manager(), shot, at, TryEnd::AtWindow);
    return {cut, full};
  }
};

// Played to the window, a try with no outcome goes on for the whole window, while the
// solver's stop comes far sooner; a decided try stops at its outcome both ways.
TEST_F(TryCutTest, PlayedToTheWindowATryEndsAsWhenStoppedEarly) {
  struct Case {
    GAME_TYPE mode;
    int level;
    float angle;
    TryOutcome outcome;
  };
  const std::vector<Case> cases = {
      {GAME_TYPE::CLASSIC, 1, 180.0f, TryOutcome::Undecided},  // back past the shooter, into nothing
      {GAME_TYPE::CLASSIC, 3, 38.7f, TryOutcome::Win},          // the ricochet that wins
      {GAME_TYPE::RESCUE, 1, 6.8f, TryOutcome::Win},
      {GAME_TYPE::RESCUE, 1, 27.0f, TryOutcome::Fail}  // a hostage hit,
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ricochet::HeadlessPlay::ModeName(c.mode) << " " << c.level << " at " << c.angle);
    const auto [cut, full] = BothWays(c.mode, c.level, c.angle);
    EXPECT_EQ(static_cast<int>(cut.outcome), static_cast<int>(c.outcome));
    EXPECT_EQ(static_cast<int>(full.outcome), static_cast<int>(cut.outcome));
    EXPECT_EQ(full.stars, cut.stars);
    EXPECT_EQ(full.kills, cut.kills);
    if (c.outcome == TryOutcome::Undecided) {
      EXPECT_GE(full.stoppedAt, ricochet::kTryWindowSeconds);
      EXPECT_LT(cut.stoppedAt, 4.0f);
    } else {
      EXPECT_EQ(full.frames, cut.frames);
    }
  }
}

}  // namespace
