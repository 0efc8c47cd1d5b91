// A solver's try stops as soon as nothing can decide it any more, and ends exactly as the
// same try played on to the end of its window: same outcome, stars and kills.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_flow_fixture.h"
#include "engine/core/game_object.h"
#include "game/level_restart.h"
#include "game/shot_forecast.h"
#include "game/solver_try.h"
#include "game/untouched_course.h"
#include "shooting/bullet_ctl.h"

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

  struct CourseEnds {
    TryResult first;   // the try that shows how the level goes on after a shot that acts on nothing
    TryResult plain;   // the shot along `angle` stopped as without that course
    TryResult course;  // the same with the course known
    TryResult full;    // the same played to the window
  };

  // The shot along `angle` on a shipped level, after a try along `first` in the same batch.
  CourseEnds AfterTheCourse(GAME_TYPE mode, int level, float first, float angle) {
    StartGame();
    ricochet::LevelRestart start(*game);
    std::string error;
    EXPECT_TRUE(start.Begin(mode, level, error)) << error;
    ricochet::UntouchedCourse course;
    const auto shot = [](float a) { return SolverCandidate{SolverCandidate::Kind::Shot, a, 0.0f, 0.0f}; };
    CourseEnds ends;
    ends.first = ricochet::RunTry(start.run(), start.manager(), shot(first), 0.0f, TryEnd::WhenUndecidable, &course);
    EXPECT_TRUE(course.known()) << "the first shot acts on nothing";
    EXPECT_TRUE(start.Restart(error)) << error;
    ends.plain = ricochet::RunTry(start.run(), start.manager(), shot(angle), 0.0f);
    EXPECT_TRUE(start.Restart(error)) << error;
    ends.course = ricochet::RunTry(start.run(), start.manager(), shot(angle), 0.0f, TryEnd::WhenUndecidable, &course);
    EXPECT_TRUE(start.Restart(error)) << error;
    ends.full = ricochet::RunTry(start.run(), start.manager(), shot(angle), 0.0f, TryEnd::AtWindow);
    return ends;
  }

  // Fires along `angle` at once and plays until the bullet flies; null when none does.
  static const ricochet::BulletCtl* FireAlong(ricochet::LevelRestart& start, float angle) {
    std::string error;
    const std::string action = ricochet::CandidateAction(start.manager(), {SolverCandidate::Kind::Shot, angle, 0.0f, 0.0f});
    start.run().Append(*ricochet::PlayScript::Parse("at 0.0 " + action, "test", error));
    for (int frame = 0; frame < 10 && start.run().Step(); ++frame) {
      for (const ricochet::BulletCtl* flying : start.manager().bulletPool().EnableObjList()) {
        if (flying->gameObject()->activeSelf()) return flying;
      }
    }
    return nullptr;
  }

  // What the cut must never change: the outcome, the stars and the kills.
  static void ExpectSameEnd(const TryResult& cut, const TryResult& full) {
    EXPECT_EQ(static_cast<int>(full.outcome), static_cast<int>(cut.outcome));
    EXPECT_EQ(full.stars, cut.stars);
    EXPECT_EQ(full.kills, cut.kills);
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
    ExpectSameEnd(cut, full);
    if (c.outcome == TryOutcome::Undecided) {
      EXPECT_GE(full.stoppedAt, ricochet::kTryWindowSeconds);
      EXPECT_LT(cut.stoppedAt, 4.0f);
    } else {
      EXPECT_EQ(full.frames, cut.frames);
    }
  }
}

// Tries in which something looks still for a moment and is not: a plank on a hinge at
// the turn of its swing, a box only beginning to tip while a trigger just hit is about
// to let a prop go, a cart a blast wave has just reached, a bomb the bullet passes
// closely. Each must play on to the outcome it has at the window.
TEST_F(TryCutTest, WhatIsStillOnlyForAMomentIsWaitedFor) {
  struct Case {
    GAME_TYPE mode;
    int level;
    float angle;
    TryOutcome outcome;
    int kills;
  };
  const std::vector<Case> cases = {
      {GAME_TYPE::CLASSIC, 13, 73.0f, TryOutcome::Win, 1},      // the hinged plank swings back into the enemy
      {GAME_TYPE::RESCUE, 4, 49.0f, TryOutcome::Win, 1},        // a trigger drops the box onto the enemy
      {GAME_TYPE::CLASSIC, 45, 68.0f, TryOutcome::Undecided, 1},  // the blast's wave sends the cart on
      {GAME_TYPE::SURVIVAL, 11, 30.0f, TryOutcome::Fail, 1},    // the last leg grazes a bomb by the shooter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ricochet::HeadlessPlay::ModeName(c.mode) << " " << c.level << " at " << c.angle);
    const auto [cut, full] = BothWays(c.mode, c.level, c.angle);
    EXPECT_EQ(static_cast<int>(cut.outcome), static_cast<int>(c.outcome)) << cut.action << " stopped at frame " << cut.frames;
    EXPECT_EQ(cut.kills, c.kills);
    ExpectSameEnd(cut, full);
  }
}

// A bullet whose path from here meets only walls, or nothing, is done with as soon as it
// flies: on a level where nothing moves, and on one where a prop slides back and forth
// away from its path, long before the bullet's three seconds of life.
TEST_F(TryCutTest, AShotThatCanMeetNothingEndsSoonAfterItIsFired) {
  struct Case {
    GAME_TYPE mode;
    int level;
    float angle;
  };
  const std::vector<Case> cases = {
      {GAME_TYPE::CLASSIC, 1, 180.0f},   // back past the shooter, where no wall stands
      {GAME_TYPE::CLASSIC, 14, 100.0f},  // at the side wall, the sliding gate far off its path
      {GAME_TYPE::CLASSIC, 14, 250.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ricochet::HeadlessPlay::ModeName(c.mode) << " " << c.level << " at " << c.angle);
    const auto [cut, full] = BothWays(c.mode, c.level, c.angle);
    EXPECT_EQ(static_cast<int>(cut.outcome), static_cast<int>(TryOutcome::Undecided));
    EXPECT_EQ(static_cast<int>(full.outcome), static_cast<int>(TryOutcome::Undecided));
    EXPECT_EQ(full.kills, cut.kills);
    EXPECT_LE(cut.frames, 8) << "the shot flies at frame 2";
  }
}

// Outside SURVIVAL a bullet flies through its own shooter: a shot that comes back through
// the shooter and meets nothing else is done with as soon as it flies, as one that meets
// only walls. In SURVIVAL the same path hits the shooter and loses the level.
TEST_F(TryCutTest, AShotBackThroughItsShooterEndsUnlessTheShooterCanBeHit) {
  struct Case {
    GAME_TYPE mode;
    int level;
    float angle;
    TryOutcome outcome;
  };
  const std::vector<Case> cases = {
      {GAME_TYPE::CLASSIC, 1, 17.0f, TryOutcome::Undecided},  // back at the shooter's frame 84
      {GAME_TYPE::CLASSIC, 1, 88.0f, TryOutcome::Undecided},  // off the side wall, back within a second
      {GAME_TYPE::RESCUE, 1, 42.0f, TryOutcome::Undecided},
      {GAME_TYPE::SURVIVAL, 1, 17.0f, TryOutcome::Fail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ricochet::HeadlessPlay::ModeName(c.mode) << " " << c.level << " at " << c.angle);
    const auto [cut, full] = BothWays(c.mode, c.level, c.angle);
    EXPECT_EQ(static_cast<int>(cut.outcome), static_cast<int>(c.outcome));
    ExpectSameEnd(cut, full);
    if (c.outcome == TryOutcome::Undecided) {
      EXPECT_LE(cut.frames, 8) << "the shot flies at frame 2";
    } else {
      EXPECT_EQ(full.frames, cut.frames);
    }
  }
}

// Moving props go on for ever, but where they can still go is bounded: a block driven
// back and forth along its line by velocity keeps to the stretch its timer takes it over,
// and a block carried round a pivot to the arc it turns through (asked for a full turn, it
// takes the shorter way round, which is none; asked for 359 degrees, it turns one back; turning
// with its orbit, it keeps its distance from the pivot whatever its heading). A
// try whose shot is done with then ends long before the window, as it ends at the window;
// one whose driven block is held against a wall, off the speed its timer gives it, plays on.
// A cart counts its speed along its rails only.
TEST_F(TryCutTest, MovingPropsAreBoundedByWhereTheyCanStillGo) {
  struct Case {
    GAME_TYPE mode;
    int level;
    float angle;
    float at;
    int kills;
    bool endsEarly;
  };
  const std::vector<Case> cases = {
      {GAME_TYPE::CLASSIC, 37, 15.0f, 0.0f, 1, true},   // a kill, the driven block sliding on behind
      {GAME_TYPE::CLASSIC, 37, 90.0f, 0.0f, 0, true},   // into the side wall
      {GAME_TYPE::RESCUE, 26, 30.0f, 0.0f, 0, true},    // off the walls round the driven block
      {GAME_TYPE::CLASSIC, 55, 30.0f, 0.0f, 1, true},   // the carried block beside the bomb stands
      {GAME_TYPE::RESCUE, 22, 90.0f, 0.0f, 0, true},    // the carried block between the hostages
      {GAME_TYPE::CLASSIC, 79, 45.0f, 0.0f, 0, true},   // a block turning round the enemy at its pivot
      {GAME_TYPE::CLASSIC, 77, 90.0f, 3.0f, 0, false},  // the looping block pressed against a wall
      // A cart jammed sideways between two walls is jostled there for ever but goes
      // nowhere along its rails; shot along them, it rolls into an enemy first.
      {GAME_TYPE::CLASSIC, 64, 90.0f, 0.0f, 0, true},
      {GAME_TYPE::CLASSIC, 64, 5.6f, 0.0f, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ricochet::HeadlessPlay::ModeName(c.mode) << " " << c.level << " at " << c.angle);
    const auto [cut, full] = BothWays(c.mode, c.level, c.angle, c.at);
    EXPECT_EQ(static_cast<int>(cut.outcome), static_cast<int>(TryOutcome::Undecided));
    EXPECT_EQ(cut.kills, c.kills);
    ExpectSameEnd(cut, full);
    EXPECT_GE(full.stoppedAt, c.at + ricochet::kTryWindowSeconds);
    if (c.endsEarly) {
      EXPECT_LT(cut.stoppedAt, c.at + 4.0f) << "stopped at frame " << cut.frames;
    } else {
      EXPECT_EQ(cut.frames, full.frames);
    }
  }
}

// A path that meets only walls, but crosses the line a sliding gate sweeps, is not done
// with: the gate may be there when the bullet comes.
TEST_F(TryCutTest, APathThroughAMoversSweepKeepsTheTryGoing) {
  {
    StartGame();
    ricochet::LevelRestart start(*game);
    std::string error;
    ASSERT_TRUE(start.Begin(GAME_TYPE::CLASSIC, 14, error)) << error;
    const ricochet::GameManager& manager = start.manager();
    for (float angle : {8.0f, 20.0f, 36.0f}) {
      SCOPED_TRACE(testing::Message() << "at " << angle);
      ASSERT_TRUE(start.Restart(error)) << error;
      const ricochet::BulletCtl* bullet = FireAlong(start, angle);
      ASSERT_NE(bullet, nullptr);
      std::vector<ricochet::MoverSweep> reach;
      ASSERT_TRUE(ricochet::MoverReach(manager, ricochet::kTryWindowSeconds, reach));
      ASSERT_EQ(reach.size(), 1u);
      EXPECT_EQ(ricochet::StepsUntilShotMatters(*bullet, {}), -1) << "off the walls only, were the gate standing still";
      EXPECT_GE(ricochet::StepsUntilShotMatters(*bullet, reach), 0);
    }
  }  // the restart goes before the game BothWays starts anew
  for (float angle : {8.0f, 20.0f, 36.0f}) {
    const auto [cut, full] = BothWays(GAME_TYPE::CLASSIC, 14, angle);
    EXPECT_EQ(static_cast<int>(full.outcome), static_cast<int>(cut.outcome)) << angle;
    EXPECT_EQ(full.kills, cut.kills) << angle;
    EXPECT_GT(cut.frames, 24) << "the bullet reaches the gate's line only at frame 24";
  }
}

// A shot that acts on nothing (no kill, push, pane, bomb, trigger or toy) plays the level
// on as if it had not been fired: once one try of a batch has shown how the level then
// goes on, every later such shot ends as that try ended, which is how it ends played to
// the end of its window.
// Shots into walls only end in the frame after they leave, on a level at rest (where the
// bodies' watch would take its six frames) as on levels whose bombs swing on their ropes
// from the start or whose props still settle (where every try waited for them).
TEST_F(TryCutTest, AShotThatActsOnNothingEndsAsSoonAsItFlies) {
  struct Case {
    GAME_TYPE mode;
    int level;
    float first;
    float angle;
    int plainFramesAtLeast;
  };
  const std::vector<Case> cases = {
      {GAME_TYPE::CLASSIC, 1, 90.0f, 180.0f, 7},    // at rest: back past the shooter
      {GAME_TYPE::CLASSIC, 10, 0.0f, 150.0f, 30},   // the rope bomb swings before the wall
      {GAME_TYPE::CLASSIC, 10, 90.0f, 240.0f, 30},
      {GAME_TYPE::CLASSIC, 48, 0.0f, 90.0f, 30},    // a bomb on a rope between two bays
      {GAME_TYPE::SURVIVAL, 44, 6.0f, 120.0f, 25},  // the shooter can be hit here
      // Passing a body that stands still on the whole course closer than the bodies'
      // watch allows for, but clear of it.
      {GAME_TYPE::CLASSIC, 1, 90.0f, 76.0f, 30},
      {GAME_TYPE::SURVIVAL, 1, 120.0f, 48.0f, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ricochet::HeadlessPlay::ModeName(c.mode) << " " << c.level << " at " << c.angle);
    const CourseEnds ends = AfterTheCourse(c.mode, c.level, c.first, c.angle);
    EXPECT_EQ(static_cast<int>(ends.course.outcome), static_cast<int>(TryOutcome::Undecided));
    ExpectSameEnd(ends.course, ends.full);
    ExpectSameEnd(ends.course, ends.first);
    EXPECT_EQ(ends.full.changes, ends.course.changes);
    EXPECT_GE(ends.plain.frames, c.plainFramesAtLeast);
    EXPECT_LE(ends.course.frames, 3) << "the shot flies at frame 2";
  }
}

// A path that meets only walls as the level stands when it is fired, but crosses where the
// rope bomb swings on the course, is not done with: the bomb may be there when the bullet
// comes.
TEST_F(TryCutTest, APathThroughWhereTheCourseGoesPlaysOn) {
  for (float angle : {36.0f, 300.0f}) {
    SCOPED_TRACE(testing::Message() << "at " << angle);
    {
      StartGame();
      ricochet::LevelRestart start(*game);
      std::string error;
      ASSERT_TRUE(start.Begin(GAME_TYPE::CLASSIC, 10, error)) << error;
      const ricochet::BulletCtl* bullet = FireAlong(start, angle);
      ASSERT_NE(bullet, nullptr);
      EXPECT_EQ(ricochet::StepsUntilShotMatters(*bullet, {}), -1) << "off the walls only, were the bomb standing still";
    }
    const CourseEnds ends = AfterTheCourse(GAME_TYPE::CLASSIC, 10, 0.0f, angle);
    ExpectSameEnd(ends.course, ends.full);
    EXPECT_GT(ends.course.frames, 20);
  }
}

// A bomb riding a running belt, or rolling on after a push, keeps to its line into the
// wall square across it: a try whose shot is done with ends while the bomb still goes on
// (Classic 51's rides for seven seconds), as it ends at the window; a shot that crosses
// the bomb's line is followed until it has passed.
TEST_F(TryCutTest, ABombGoingOnAlongItsLineDoesNotHoldTheTry) {
  struct Case {
    int level;
    float angle;
    bool endsEarly;
  };
  const std::vector<Case> cases = {
      {51, 180.0f, true},  // back past the shooter: the bomb rides on
      {51, 0.0f, true},    // straight on: bullets fly over a bomb on the belt
      {51, 47.0f, false},  // off the right wall, back across the belt
      {74, 100.0f, true},  // the bombs roll off the men behind them
      {74, 37.0f, false},  // the button: the bombs go off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "classic " << c.level << " at " << c.angle);
    const auto [cut, full] = BothWays(GAME_TYPE::CLASSIC, c.level, c.angle);
    ExpectSameEnd(cut, full);
    if (c.endsEarly) {
      EXPECT_EQ(static_cast<int>(cut.outcome), static_cast<int>(TryOutcome::Undecided));
      EXPECT_LT(cut.stoppedAt, 1.0f) << "stopped at frame " << cut.frames;
    }
  }
}

// A plank knocked swinging on its hinge swings on for the whole window, but no higher
// than its energy lets it: once that part of its circle holds nothing but walls, the try
// ends, as it ends at the window; swinging hard enough to reach the enemy behind it, it
// plays on until it no longer can.
TEST_F(TryCutTest, APlankSwingingOnItsHingeDoesNotHoldTheTry) {
  struct Case {
    float angle;
    bool endsEarly;
  };
  const std::vector<Case> cases = {
      {0.0f, true},    // the plank before the enemy, knocked gently
      {22.0f, false},  // off the side wall into it, hard
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rescue 44 at " << c.angle);
    const auto [cut, full] = BothWays(GAME_TYPE::RESCUE, 44, c.angle);
    ExpectSameEnd(cut, full);
    EXPECT_GE(full.stoppedAt, ricochet::kTryWindowSeconds);
    if (c.endsEarly) {
      EXPECT_LT(cut.stoppedAt, 1.5f) << "stopped at frame " << cut.frames;
    }
  }
}

// Shots that kill, set off a bomb or push a prop are not the course: they play on to the
// end they have at the window. But one that has acted on nothing yet and whose flight
// ahead surely meets a hostage, the shooter where bullets kill it, or the last enemy
// first, on the way the level goes by itself, decides the try as it flies.
TEST_F(TryCutTest, AShotThatActsOnSomethingPlaysOnUnlessItSurelyDecides) {
  struct Case {
    GAME_TYPE mode;
    int level;
    float first;
    float angle;
    TryOutcome outcome;
    bool endsAsItFlies;  // else it plays on as without the course
  };
  const std::vector<Case> cases = {
      {GAME_TYPE::CLASSIC, 1, 90.0f, 0.0f, TryOutcome::Win, true},         // straight at the only enemy
      {GAME_TYPE::CLASSIC, 1, 90.0f, 24.0f, TryOutcome::Win, true},        // off the wall first
      {GAME_TYPE::RESCUE, 1, 180.0f, 27.0f, TryOutcome::Fail, true},       // a hostage
      {GAME_TYPE::SURVIVAL, 1, 120.0f, 17.0f, TryOutcome::Fail, true},     // back at the shooter
      {GAME_TYPE::SURVIVAL, 44, 6.0f, 0.0f, TryOutcome::Fail, true},
      {GAME_TYPE::CLASSIC, 10, 0.0f, 42.0f, TryOutcome::Undecided, false},  // one enemy of two
      {GAME_TYPE::CLASSIC, 10, 0.0f, 12.0f, TryOutcome::Win, false},       // the bomb before the enemies
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ricochet::HeadlessPlay::ModeName(c.mode) << " " << c.level << " at " << c.angle);
    const CourseEnds ends = AfterTheCourse(c.mode, c.level, c.first, c.angle);
    EXPECT_EQ(static_cast<int>(ends.course.outcome), static_cast<int>(c.outcome));
    ExpectSameEnd(ends.course, ends.full);
    EXPECT_EQ(ends.full.changes, ends.course.changes);
    if (c.endsAsItFlies) {
      EXPECT_LE(ends.course.frames, 3) << "the shot flies at frame 2";
      EXPECT_GT(ends.plain.frames, 10);
    } else {
      EXPECT_EQ(ends.course.frames, ends.plain.frames);
    }
  }
}

}  // namespace
