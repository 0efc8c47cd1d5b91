// The level solver: it finds winning scripts that play as they stand, tells a level that
// cannot be won, and its tries (forked, stopped once the level is at rest) end as full
// headless plays of the same script do.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/play_command.h"
#include "app/solve_command.h"
#include "game/game_flow_fixture.h"
#include "game/headless_play.h"
#include "game/level_restart.h"
#include "game/level_solver.h"
#include "game/play_run.h"
#include "game/try_workers.h"

namespace {

using ricochet::GAME_TYPE;

// The arena every shipped level shares: shooter, camera, floor, back and side walls.
constexpr const char* kArena =
    "@PShooterA;0_0_-400_0_0_0@MCameraA;0_1300_-1100_5000_0_0@SGroundA;0_0_0_0_0_0"
    "@WallA;0_100_1200_0_0_0_1040_200_40@WallA;-500_100_400_0_0_0_40_200_1600@WallA;500_100_400_0_0_0_40_200_1600";
// An enemy behind a wall that hides him from the shooter: only a ricochet reaches him.
const std::string kHiddenEnemy = std::string("1_0") + kArena +
                                 "@WallA;0_100_400_0_0_0_400_200_40@EnemyA;0_0_800_0_18000_0_100_100_100_0\n";
// An enemy sealed in on all four sides by walls higher than the shots fly.
const std::string kSealedEnemy = std::string("1_0") + kArena +
                                 "@WallA;0_150_500_0_0_0_240_300_40@WallA;0_150_700_0_0_0_240_300_40"
                                 "@WallA;-100_150_600_0_0_0_40_300_240@WallA;100_150_600_0_0_0_40_300_240"
                                 "@EnemyA;0_0_600_0_18000_0_100_100_100_0\n";

class LevelSolverTest : public testing_support::GameFlowTest {
 protected:
  // `ricochet solve --json` on `levels` (written to a file), coarse enough for a test.
  nlohmann::json SolveCommand(const std::string& levels, int& code) {
    const std::filesystem::path file = dir.Path() / "solve-levels.txt";
    std::ofstream(file) << levels;
    ricochet::SolveOptions options;
    options.mode = "classic";
    options.level = 1;
    options.levels = file.string();
    options.jobs = 4;
    options.aimStep = 2.0f;
    options.json = true;
    ricochet::CommonOptions common;
    testing::internal::CaptureStdout();
    code = ricochet::RunSolve(options, common);
    return nlohmann::json::parse(testing::internal::GetCapturedStdout(), nullptr, false);
  }

  // `ricochet play --headless --do SCRIPT` on `levels`: the outcome a player's replay gets.
  nlohmann::json PlayCommand(const std::string& levels, const std::string& script) {
    const std::filesystem::path file = dir.Path() / "play-levels.txt";
    std::ofstream(file) << levels;
    ricochet::PlayOptions options;
    options.headless = true;
    options.levels = file.string();
    options.actions = script;
    ricochet::CommonOptions common;
    common.dataDir = (dir.Path() / "play").string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(ricochet::RunPlay(options, common), 0);
    return nlohmann::json::parse(testing::internal::GetCapturedStdout(), nullptr, false);
  }
};

// The hidden enemy is the shipped classic 3 without its scripted solution: the solver
// finds a ricochet of its own, and the play command wins with it as printed.
TEST_F(LevelSolverTest, FindsAWinningScriptThatPlaysAsItStands) {
  int code = -1;
  const nlohmann::json solved = SolveCommand(kHiddenEnemy, code);
  ASSERT_TRUE(solved.is_object());
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(solved["winnable"].get<bool>()) << solved.dump();
  EXPECT_EQ(solved["shots"], 1) << solved.dump();
  EXPECT_EQ(solved["stars"], 2) << "3 bullets, 1 fired";
  EXPECT_GT(solved["tries"].get<int>(), 100);
  const double difficulty = solved["difficulty"].get<double>();
  EXPECT_GT(difficulty, 0.0);
  EXPECT_LT(difficulty, 0.2) << "the wall stops most straight shots";
  EXPECT_GE(solved["progress"].get<double>(), difficulty);

  const nlohmann::json played = PlayCommand(kHiddenEnemy, solved["script"].get<std::string>());
  EXPECT_EQ(played["outcome"], "win") << played.dump();
  EXPECT_EQ(played["stars"], solved["stars"]);
}

TEST_F(LevelSolverTest, SaysWhenALevelCannotBeWon) {
  int code = -1;
  const nlohmann::json solved = SolveCommand(kSealedEnemy, code);
  ASSERT_TRUE(solved.is_object());
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(solved["winnable"].get<bool>()) << solved.dump();
  EXPECT_EQ(solved["difficulty"], 0.0);
  EXPECT_EQ(solved["kills"], 0);
}

// Two shots where one cannot do: each enemy stands at the end of a tunnel that opens
// towards the shooter; a bullet leaves a tunnel only heading away from the other one.
TEST_F(LevelSolverTest, ChainsShotsWhenOneIsNotEnough) {
  const std::string tunnels = std::string("1_0") + kArena +
                              "@WallA;-330_150_775_0_0_0_40_300_350@WallA;-170_150_775_0_0_0_40_300_350"
                              "@WallA;-250_150_930_0_0_0_200_300_40@EnemyA;-250_0_800_0_18000_0_100_100_100_0"
                              "@WallA;330_150_775_0_0_0_40_300_350@WallA;170_150_775_0_0_0_40_300_350"
                              "@WallA;250_150_930_0_0_0_200_300_40@EnemyA;250_0_800_0_18000_0_100_100_100_0\n";
  int code = -1;
  const nlohmann::json solved = SolveCommand(tunnels, code);
  ASSERT_TRUE(solved.is_object());
  EXPECT_EQ(code, 0) << solved.dump();
  EXPECT_EQ(solved["shots"], 2) << solved.dump();
  EXPECT_EQ(solved["stars"], 1);
  EXPECT_EQ(solved["difficulty"], 0.0) << "no single shot wins";
  EXPECT_GT(solved["progress"].get<double>(), 0.0) << "a shot into a tunnel kills";
  const std::string script = solved["script"].get<std::string>();
  EXPECT_NE(script.find("; at "), std::string::npos) << "the second shot waits for the first: " << script;
  const nlohmann::json played = PlayCommand(tunnels, script);
  EXPECT_EQ(played["outcome"], "win") << played.dump();
  EXPECT_EQ(played["kills"], 2);
}

// A try is forked from the level's start and stopped once nothing moves any more; a
// full headless play of the same script, in a fresh game, ends the same way.
TEST_F(LevelSolverTest, TriesEndAsFullPlaysOfTheirScript) {
  // Classic 5: two bombs side by side before two sheltered enemies.
  std::vector<ricochet::TryResult> results;
  std::vector<ricochet::SolverCandidate> candidates;
  for (float angle : {0.0f, 3.0f, 6.0f, 10.0f, 20.0f, 35.0f, 60.0f, 90.0f, 150.0f, 200.0f, 300.0f, 345.0f, 354.0f}) {
    candidates.push_back({ricochet::SolverCandidate::Kind::Shot, angle, 0.0f, 0.0f});
  }
  {
    StartGame();
    ricochet::LevelRestart start(*game);
    std::string error;
    ASSERT_TRUE(start.Begin(GAME_TYPE::CLASSIC, 5, error)) << error;
    ricochet::TryWorkers workers(start, 3);
    ricochet::TryBatch batch;
    batch.candidates = candidates;
    results = workers.Run({batch});
  }
  ASSERT_EQ(results.size(), candidates.size());
  int wins = 0;
  int undecided = 0;
  for (const ricochet::TryResult& tried : results) {
    SCOPED_TRACE(tried.action);
    ASSERT_TRUE(tried.outcome == ricochet::TryOutcome::Win || tried.outcome == ricochet::TryOutcome::Undecided ||
                tried.outcome == ricochet::TryOutcome::Fail)
        << static_cast<int>(tried.outcome);
    StartGame();
    std::string error;
    std::optional<ricochet::PlayScript> script = ricochet::PlayScript::Parse(tried.action, "try", error);
    ASSERT_TRUE(script) << error;
    std::optional<ricochet::PlayResult> played = ricochet::HeadlessPlay::Run(*game, GAME_TYPE::CLASSIC, 5, *script, error);
    ASSERT_TRUE(played) << error;
    const char* expected = tried.outcome == ricochet::TryOutcome::Win    ? "win"
                           : tried.outcome == ricochet::TryOutcome::Fail ? "fail"
                                                                          : "none";
    EXPECT_EQ(played->outcome, expected) << played->ToJson();
    EXPECT_EQ(played->kills, tried.kills) << played->ToJson();
    EXPECT_EQ(played->bulletsLeft, tried.bulletsLeft);
    if (tried.outcome == ricochet::TryOutcome::Win) {
      ++wins;
      EXPECT_EQ(played->stars, tried.stars);
    }
    if (tried.outcome == ricochet::TryOutcome::Undecided) {
      ++undecided;
      EXPECT_LT(tried.stoppedAt, 4.0f) << "stopped once at rest, long before the 30 s a play waits";
    }
  }
  EXPECT_GT(wins, 0) << "the bombs are in reach";
  EXPECT_GT(undecided, 0);
}

}  // namespace
