// A level begun again in the same process (LevelRestart) plays exactly as in a process
// that never played it: the same outcome, stars, kills and props set going, decided at
// the same frame and the same float bits of game time, for a table of shots and throws
// on shipped levels, each try following a different one before it; and tries after a
// prefix of shots play the same whether forked from the prefix or replayed to it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "game/game_flow_fixture.h"
#include "game/level_restart.h"
#include "game/play_run.h"
#include "game/solver_try.h"
#include "game/try_workers.h"
#include "visuals/arena_look.h"

namespace {

using ricochet::GAME_TYPE;
using ricochet::SolverCandidate;
using ricochet::TryResult;

struct LevelCase {
  GAME_TYPE mode;
  int level;
  std::vector<SolverCandidate> candidates;
  float at = 0.0f;  // when the shot or throw is due
};

std::vector<SolverCandidate> Shots(std::initializer_list<float> angles) {
  std::vector<SolverCandidate> shots;
  for (float angle : angles) shots.push_back({SolverCandidate::Kind::Shot, angle, 0.0f, 0.0f});
  return shots;
}

std::vector<SolverCandidate> Throws(std::initializer_list<std::pair<float, float>> points) {
  std::vector<SolverCandidate> throws;
  for (auto [dx, dz] : points) throws.push_back({SolverCandidate::Kind::Throw, 0.0f, dx, dz});
  return throws;
}

// Everything a try reports matches, the stop time to the bit.
void ExpectSameTry(const TryResult& got, const TryResult& want) {
  EXPECT_STREQ(got.action, want.action);
  EXPECT_EQ(static_cast<int>(got.outcome), static_cast<int>(want.outcome));
  EXPECT_EQ(got.stars, want.stars);
  EXPECT_EQ(got.kills, want.kills);
  EXPECT_EQ(got.changes, want.changes);
  EXPECT_EQ(got.bulletsLeft, want.bulletsLeft);
  EXPECT_EQ(got.frames, want.frames);
  EXPECT_EQ(std::memcmp(&got.stoppedAt, &want.stoppedAt, sizeof(float)), 0) << got.stoppedAt << " vs " << want.stoppedAt;
}

class LevelRestartTest : public testing_support::GameFlowTest {
 protected:
  // The try played in a child forked from this process, whose game stands in no level
  // and has never played one: what a fresh process gives.
  TryResult FreshTry(GAME_TYPE mode, int level, const SolverCandidate& candidate, float at) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ends[0]);
      ricochet::PlayRun run(*game);
      std::string error;
      TryResult result;
      result.outcome = ricochet::TryOutcome::Crashed;
      if (run.Begin(mode, level, error)) result = ricochet::RunTry(run, *game->gameManager(), candidate, at);
      (void)!::write(ends[1], &result, sizeof result);
      ::_exit(0);
    }
    ::close(ends[1]);
    TryResult result;
    EXPECT_EQ(::read(ends[0], &result, sizeof result), static_cast<ssize_t>(sizeof result));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
  }
};

TEST_F(LevelRestartTest, TriesAfterARestartPlayAsInAFreshProcess) {
  const std::vector<LevelCase> cases = {
      // Two bombs before two sheltered enemies: blasts and their delays.
      {GAME_TYPE::CLASSIC, 5, Shots({0.0f, 3.0f, 6.0f, 10.0f, 20.0f, 35.0f, 60.0f, 90.0f, 150.0f, 200.0f, 300.0f, 345.0f, 354.0f})},
      // An enemy reached only by a ricochet.
      {GAME_TYPE::CLASSIC, 3, Shots({0.0f, 36.0f, 37.5f, 38.7f, 39.5f, 41.0f, 75.0f, 120.0f, 180.0f, 240.0f, 330.0f})},
      // Hostages beside the enemies.
      {GAME_TYPE::RESCUE, 1, Shots({0.0f, 5.0f, 6.0f, 6.8f, 7.5f, 8.5f, 20.0f, 90.0f, 270.0f, 350.0f})},
      // Props knocked about by the shot.
      {GAME_TYPE::CLASSIC, 35, Shots({44.0f, 45.2f, 46.0f, 60.0f, 100.0f, 300.0f})},
      {GAME_TYPE::CLASSIC, 45, Shots({74.0f, 75.3f, 76.0f, 20.0f, 340.0f})},
      // Props that move by themselves, the shot half a second in.
      {GAME_TYPE::CLASSIC, 37, Shots({304.0f, 304.8f, 306.0f, 0.0f, 90.0f}), 0.5f},
      {GAME_TYPE::BOOM, 5, Throws({{0.0f, 9.0f}, {0.5f, 8.5f}, {-1.0f, 9.5f}, {2.0f, 12.0f}})},
      {GAME_TYPE::BOOM, 12, Throws({{4.2f, 15.2f}, {4.0f, 15.0f}, {-3.0f, 12.0f}, {0.0f, 6.0f}})},
      // The hardest shipped level: throws that land, roll and blow up.
      {GAME_TYPE::BOOM, 2, Throws({{-2.5f, 10.0f}, {2.5f, 11.0f}, {0.0f, 9.0f}, {-2.0f, 10.5f}, {2.0f, 10.0f}, {-3.0f, 11.0f},
                                   {1.0f, 11.5f}, {0.0f, 13.0f}})},
      // More objects of one kind than their pool holds (six hostages, eight panes): a
      // fresh process copies the extra ones, a restart hands back the ones it kept.
      {GAME_TYPE::CLASSIC, 21, Shots({1.1f, 0.0f, 1.0f, 25.0f, 40.0f, 180.0f, 1.2f, 350.0f})},
      {GAME_TYPE::BOOM, 27, Throws({{0.0f, 8.2f}, {0.0f, 10.0f}, {1.5f, 5.0f}, {0.5f, 8.0f}})},
  };
  int compared = 0;
  int decided = 0;
  for (const LevelCase& level : cases) {
    SCOPED_TRACE(testing::Message() << ricochet::HeadlessPlay::ModeName(level.mode) << " " << level.level);
    StartGame();
    std::vector<TryResult> fresh;
    for (const SolverCandidate& candidate : level.candidates) fresh.push_back(FreshTry(level.mode, level.level, candidate, level.at));

    ricochet::LevelRestart start(*game);
    std::string error;
    ASSERT_TRUE(start.Begin(level.mode, level.level, error)) << error;
    for (size_t i = 0; i < level.candidates.size(); ++i) {
      if (i > 0) {
        ASSERT_TRUE(start.Restart(error)) << error;
      }
      const TryResult again = ricochet::RunTry(start.run(), *game->gameManager(), level.candidates[i], level.at);
      const TryResult& want = fresh[i];
      SCOPED_TRACE(want.action);
      ExpectSameTry(again, want);
      ++compared;
      if (want.outcome == ricochet::TryOutcome::Win || want.outcome == ricochet::TryOutcome::Fail || want.kills > 0) ++decided;
    }
  }
  EXPECT_GT(decided, 8) << "the table must hold shots that kill, not only misses";
  EXPECT_EQ(compared, 78);
}

// A restart leaves the level's arena standing instead of switching its hundred-odd
// objects off and on: the level still has exactly that one arena, and a level left
// for the menus takes it away as before.
TEST_F(LevelRestartTest, TheArenaStandsThroughARestartAndGoesWithTheLevel) {
  ricochet::GameManager* manager = StartGame();
  auto liveArenas = [this] {
    std::vector<const engine::Component*> found;
    game->engine().world().ForEachLive([&found](engine::Component* c) {
      if (dynamic_cast<const ricochet::ArenaLook*>(c) != nullptr) found.push_back(c);
    });
    return found;
  };
  ricochet::LevelRestart start(*game);
  std::string error;
  ASSERT_TRUE(start.Begin(GAME_TYPE::CLASSIC, 3, error)) << error;
  const std::vector<const engine::Component*> arena = liveArenas();
  ASSERT_EQ(arena.size(), 1u);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(start.Restart(error)) << error;
    EXPECT_EQ(liveArenas(), arena);
  }
  manager->ChangeGameState(ricochet::GAME_STATE::MENU, 1);
  Settle();
  EXPECT_TRUE(liveArenas().empty());
}

// The solver goes back to a prefix either by forking a child per try from the process
// that played it or by beginning the level again and playing the prefix again: the tries
// come out the same either way.
TEST_F(LevelRestartTest, TriesAfterAPrefixPlayTheSameForkedOrReplayed) {
  struct PrefixCase {
    GAME_TYPE mode;
    int level;
    std::string prefix;
    float at;
    std::vector<SolverCandidate> candidates;
  };
  const std::vector<PrefixCase> cases = {
      // Its shipped solution's first shot, then the second one and shots beside it.
      {GAME_TYPE::CLASSIC, 26, "shoot 0.214 -1.008", 2.2f,
       Shots({356.0f, 355.6f, 356.4f, 0.0f, 10.0f, 90.0f, 180.0f, 300.0f, 350.0f})},
      // A first throw that misses, then throws that may win.
      {GAME_TYPE::BOOM, 5, "throw -3 3", 2.5f, Throws({{0.0f, 9.0f}, {0.5f, 8.5f}, {2.0f, 12.0f}})},
  };
  int decided = 0;
  for (const PrefixCase& level : cases) {
    SCOPED_TRACE(testing::Message() << ricochet::HeadlessPlay::ModeName(level.mode) << " " << level.level);
    StartGame();
    ricochet::LevelRestart start(*game);
    std::string error;
    ASSERT_TRUE(start.Begin(level.mode, level.level, error)) << error;
    ricochet::TryBatch batch;
    batch.prefix = level.prefix;
    batch.at = level.at;
    batch.candidates = level.candidates;
    std::vector<TryResult> ways[2];
    for (int way = 0; way < 2; ++way) {
      ricochet::TryWorkers workers(start, 2);
      workers.SetPrefixReturn(way == 0 ? ricochet::TryWorkers::PrefixReturn::Fork : ricochet::TryWorkers::PrefixReturn::Replay);
      ways[way] = workers.Run({batch, batch});
      EXPECT_EQ(way == 0 ? workers.prefixBatchesForked() : workers.prefixBatchesReplayed(), 2);
    }
    ASSERT_EQ(ways[0].size(), ways[1].size());
    for (size_t i = 0; i < ways[0].size(); ++i) {
      const TryResult& forked = ways[0][i];
      const TryResult& replayed = ways[1][i];
      SCOPED_TRACE(forked.action);
      ExpectSameTry(replayed, forked);
      EXPECT_NE(static_cast<int>(forked.outcome), static_cast<int>(ricochet::TryOutcome::Crashed));
      if (forked.outcome == ricochet::TryOutcome::Win || forked.kills > 1) ++decided;
    }
  }
  EXPECT_GT(decided, 1) << "second shots that kill must be among them";
}

}  // namespace
