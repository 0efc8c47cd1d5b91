// Every shipped level is won by its scripted solution, played as a player would: touches
// through the input module, the level entered through the real state change.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/play_command.h"
#include "game/game_flow_fixture.h"
#include "game/headless_play.h"

namespace {

using ricochet::GAME_TYPE;
using ricochet::HeadlessPlay;
using ricochet::PlayResult;
using ricochet::PlayScript;

struct Solution {
  GAME_TYPE mode;
  int level;
  const char* script;
  int stars;
};

// The mission number stands in `level` for MISSION.
const Solution kSolutions[] = {
    {GAME_TYPE::CLASSIC, 1, "shoot 0 6", 2},
    {GAME_TYPE::CLASSIC, 2, "shoot 2.5 7", 3},                       // past the hostage
    {GAME_TYPE::CLASSIC, 3, "shoot 4 1", 2},                         // off the right wall
    {GAME_TYPE::CLASSIC, 4, "shoot 0 6; wait 1; shoot 0 7", 1},      // break the pane, then through
    {GAME_TYPE::CLASSIC, 5, "shoot -1.2 6", 2},                      // one bomb sets off the other
    {GAME_TYPE::CLASSIC, 6, "shoot 0 5.5", 2},                       // the box knocks the enemy down
    {GAME_TYPE::CLASSIC, 7, "shoot -3 9; shoot 3 1.49", 1},          // then round the wall
    {GAME_TYPE::CLASSIC, 8, "shoot 0 6; wait 0.5; shoot 0 7", 2},    // the pane, then the bomb
    // Moving props, ropes, triggers and toys.
    {GAME_TYPE::CLASSIC, 9, "shoot -3 4", 3},                        // the button sets off both bombs
    {GAME_TYPE::CLASSIC, 10, "shoot 2.5 5", 3},                      // the bomb on the rope
    {GAME_TYPE::CLASSIC, 11, "shoot -3.5 2.5", 3},                   // the button starts the belt
    {GAME_TYPE::CLASSIC, 12, "shoot 0 2.5", 3},                      // the trolley runs him over
    {GAME_TYPE::CLASSIC, 13, "shoot 0 4", 3},                        // the plank swings into him
    {GAME_TYPE::CLASSIC, 14, "at 1.6 shoot 0 7", 3},                 // while the shield is aside
    // The thrower: lobs over walls, blasts and chains.
    {GAME_TYPE::BOOM, 1, "throw 0 6.5", 2},
    {GAME_TYPE::BOOM, 2, "throw -2.5 6; wait 2.5; throw 2.5 7", 2},
    {GAME_TYPE::BOOM, 3, "throw 0 4", 2},
    {GAME_TYPE::BOOM, 4, "throw 0 6", 2},                            // over the wall
    {GAME_TYPE::BOOM, 5, "throw 0 5", 2},                            // one blast for both
    {GAME_TYPE::BOOM, 6, "throw -3 6", 3},                           // clear of the hostage
    {GAME_TYPE::BOOM, 7, "throw 0 3", 3},                            // the bombs carry it on
    {GAME_TYPE::BOOM, 8, "throw -2 2.2", 3},                         // bump the button
    {GAME_TYPE::RESCUE, 1, "shoot 1.2 6", 2},
    {GAME_TYPE::RESCUE, 2, "shoot -1.8 7; shoot 1.8 7", 2},
    {GAME_TYPE::SURVIVAL, 1, "shoot -2 7; shoot 2 7", 2},
    {GAME_TYPE::SURVIVAL, 2, "shoot 0 8", 2},
    // Classic 2, survival 1 and rescue 2 on one stock of 6 bullets.
    {GAME_TYPE::MISSION, 1, "shoot 0 6; at 3 throw 0 6.5; at 9 shoot 1.2 6", 0},  // classic, boom, rescue
    {GAME_TYPE::MISSION, 2, "shoot 2.5 7; at 3 shoot -2 7; shoot 2 7; at 8 shoot -1.8 7; shoot 1.8 7", 1},
};

class LevelSolutions : public testing_support::GameFlowTest {};

TEST_F(LevelSolutions, EveryShippedLevelIsWonByItsScript) {
  for (const Solution& solution : kSolutions) {
    SCOPED_TRACE(testing::Message() << HeadlessPlay::ModeName(solution.mode) << " " << solution.level << ": "
                                    << solution.script);
    StartGame();
    std::string error;
    std::optional<PlayScript> script = PlayScript::Parse(solution.script, "solution", error);
    ASSERT_TRUE(script) << error;
    std::optional<PlayResult> result = HeadlessPlay::Run(*game, solution.mode, solution.level, *script, error);
    ASSERT_TRUE(result) << error;
    EXPECT_EQ(result->outcome, "win") << result->ToJson();
    EXPECT_EQ(result->stars, solution.stars) << result->ToJson();
  }
}

TEST_F(LevelSolutions, AMissionCountsTheKillsOfAllItsLevels) {
  StartGame();
  std::string error;
  std::optional<PlayScript> script =
      PlayScript::Parse("shoot 2.5 7; at 3 shoot -2 7; shoot 2 7; at 8 shoot -1.8 7; shoot 1.8 7", "mission", error);
  ASSERT_TRUE(script) << error;
  std::optional<PlayResult> result = HeadlessPlay::Run(*game, GAME_TYPE::MISSION, 2, *script, error);
  ASSERT_TRUE(result) << error;
  EXPECT_EQ(result->outcome, "win");
  EXPECT_EQ(result->kills, 5) << "1 + 2 + 2 enemies";
  EXPECT_EQ(result->bulletsLeft, 1) << "6 bullets for the mission, 5 fired";
  EXPECT_EQ(result->hostages, 1) << "rescue 2's hostage";
}

TEST_F(LevelSolutions, EveryShippedLevelHasASolution) {
  ricochet::GameManager* manager = StartGame();
  for (const auto& [key, level] : manager->levelDataDic()) {
    bool solved = false;
    for (const Solution& solution : kSolutions) {
      if (solution.mode != GAME_TYPE::MISSION && ricochet::LevelKey(solution.mode, solution.level) == key) solved = true;
    }
    EXPECT_TRUE(solved) << "level " << key << " has no scripted solution";
  }
}

// A wrong shot leaves the level undecided, or lost: the levels are puzzles, not free wins.
TEST_F(LevelSolutions, WrongShotsDoNotWin) {
  struct Miss {
    GAME_TYPE mode;
    int level;
    const char* script;
    const char* outcome;
    std::optional<int> failType;
  };
  const Miss misses[] = {
      {GAME_TYPE::CLASSIC, 2, "shoot 0 7", "fail", 2},  // through the hostage
      {GAME_TYPE::CLASSIC, 3, "shoot 0 8", "none", std::nullopt},
      {GAME_TYPE::CLASSIC, 4, "shoot 0 7", "none", std::nullopt},
      {GAME_TYPE::CLASSIC, 5, "shoot -3 7; shoot 3 7", "none", std::nullopt},
      {GAME_TYPE::CLASSIC, 1, "shoot 4 -3; shoot -4 -3; shoot 4 -3.5", "fail", 0},  // out of the open back
      {GAME_TYPE::CLASSIC, 9, "shoot 3 7", "none", std::nullopt},         // into the shield
      {GAME_TYPE::CLASSIC, 14, "at 0.5 shoot 0 7", "none", std::nullopt},  // the shield is in the way
      {GAME_TYPE::BOOM, 4, "throw 0 1", "none", std::nullopt},             // short of the wall
      {GAME_TYPE::BOOM, 6, "throw 3.5 6", "fail", 2},                      // onto the hostage
      {GAME_TYPE::BOOM, 8, "throw 3 7.5", "none", std::nullopt},           // the wall is too high
  };
  for (const Miss& miss : misses) {
    SCOPED_TRACE(testing::Message() << HeadlessPlay::ModeName(miss.mode) << " " << miss.level << ": " << miss.script);
    StartGame();
    std::string error;
    std::optional<PlayScript> script = PlayScript::Parse(miss.script, "miss", error);
    ASSERT_TRUE(script) << error;
    std::optional<PlayResult> result = HeadlessPlay::Run(*game, miss.mode, miss.level, *script, error);
    ASSERT_TRUE(result) << error;
    EXPECT_EQ(result->outcome, miss.outcome) << result->ToJson();
    EXPECT_EQ(result->failType, miss.failType) << result->ToJson();
  }
}

TEST_F(LevelSolutions, ThePlayCommandPrintsOneJsonObject) {
  ricochet::PlayOptions options;
  options.headless = true;
  options.mode = "classic";
  options.level = 1;
  options.actions = "shoot 0 6";
  ricochet::CommonOptions common;
  common.dataDir = (dir.Path() / "command").string();
  testing::internal::CaptureStdout();
  const int code = ricochet::RunPlay(options, common);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  nlohmann::json result = nlohmann::json::parse(out);
  EXPECT_EQ(result["mode"], "classic");
  EXPECT_EQ(result["level"], 1);
  EXPECT_EQ(result["outcome"], "win");
  EXPECT_TRUE(result["failType"].is_null());
  EXPECT_EQ(result["stars"], 2);
  EXPECT_EQ(result["bulletsLeft"], 2);
  EXPECT_EQ(result["kills"], 1);
  EXPECT_EQ(result["hostages"], 0);
  EXPECT_GE(result["time"].get<double>(), 1.0) << "the win waits a second";
  EXPECT_GT(result["frames"].get<int>(), 60);
}

TEST_F(LevelSolutions, ThePlayCommandRefusesBadInput) {
  struct Case {
    const char* mode;
    int level;
    const char* actions;
    int code;
  };
  for (const Case& c : {Case{"arcade", 1, "", 2}, Case{"classic", 1, "shoot 1", 2}, Case{"classic", 99, "", 1},
                        Case{"mission", 9, "", 1}}) {
    ricochet::PlayOptions options;
    options.headless = true;
    options.mode = c.mode;
    options.level = c.level;
    options.actions = c.actions;
    ricochet::CommonOptions common;
    common.dataDir = (dir.Path() / "command").string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(ricochet::RunPlay(options, common), c.code) << c.mode << " " << c.level << " " << c.actions;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing but a result goes to stdout";
  }
}

}  // namespace
