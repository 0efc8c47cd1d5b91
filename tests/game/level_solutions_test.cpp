// Every shipped level is won by its scripted solution (tests/data/level_solutions.txt), played
// as a player would: touches through the input module, the level entered through the real
// state change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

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
  GAME_TYPE mode = GAME_TYPE::CLASSIC;
  int level = 0;  // the mission's number for MISSION
  int stars = 0;
  std::string script;
  int line = 0;
};

// The solutions of every shipped level, one a line of tests/data/level_solutions.txt:
// "MODE LEVEL STARS SCRIPT". A line that cannot be read stops the suite with its number.
std::vector<Solution> LoadSolutions() {
  const std::filesystem::path path = std::filesystem::path(RICOCHET_SOURCE_DIR) / "tests/data/level_solutions.txt";
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  std::vector<Solution> solutions;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    std::string mode;
    Solution solution;
    solution.line = line;
    fields >> mode >> solution.level >> solution.stars;
    std::getline(fields >> std::ws, solution.script);
    const std::optional<GAME_TYPE> parsed = HeadlessPlay::ParseMode(mode);
    if (!fields.eof() || !parsed || solution.level < 1 || solution.script.empty()) {
      throw std::runtime_error(path.string() + ":" + std::to_string(line) + ": expected MODE LEVEL STARS SCRIPT");
    }
    solution.mode = *parsed;
    solutions.push_back(std::move(solution));
  }
  return solutions;
}

const std::vector<Solution>& Solutions() {
  static const std::vector<Solution> solutions = LoadSolutions();
  return solutions;
}

// The solutions are played in groups of eight levels of one mode, each group a test of its
// own, so the suite runs them side by side.
constexpr int kLevelsPerGroup = 8;

struct SolutionGroup {
  GAME_TYPE mode;
  int first;  // the group's first level

  int Last() const { return first + kLevelsPerGroup - 1; }
  bool Holds(const Solution& solution) const {
    return solution.mode == mode && solution.level >= first && solution.level <= Last();
  }
};

void PrintTo(const SolutionGroup& group, std::ostream* out) {
  *out << HeadlessPlay::ModeName(group.mode) << " " << group.first << "-" << group.Last();
}

std::vector<SolutionGroup> Groups() {
  std::vector<SolutionGroup> groups;
  for (const Solution& solution : Solutions()) {
    const SolutionGroup group{solution.mode, (solution.level - 1) / kLevelsPerGroup * kLevelsPerGroup + 1};
    const bool known = std::any_of(groups.begin(), groups.end(), [&](const SolutionGroup& g) {
      return g.mode == group.mode && g.first == group.first;
    });
    if (!known) groups.push_back(group);
  }
  return groups;
}

class LevelSolutions : public testing_support::GameFlowTest {};
class LevelSolutionGroup : public testing_support::GameFlowTest, public testing::WithParamInterface<SolutionGroup> {};

TEST_P(LevelSolutionGroup, EachLevelIsWonByItsScript) {
  for (const Solution& solution : Solutions()) {
    if (!GetParam().Holds(solution)) continue;
    SCOPED_TRACE(testing::Message() << "level_solutions.txt:" << solution.line << ": "
                                    << HeadlessPlay::ModeName(solution.mode) << " " << solution.level << ": "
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

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSolutionGroup, testing::ValuesIn(Groups()),
                         [](const testing::TestParamInfo<SolutionGroup>& info) {
                           return std::string(HeadlessPlay::ModeName(info.param.mode)) + "_" +
                                  std::to_string(info.param.first) + "_" + std::to_string(info.param.Last());
                         });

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
  EXPECT_EQ(result->bulletsLeft, 3) << "8 bullets for the mission (3 and the levels' 1 + 2 + 2 extra), 5 fired";
  EXPECT_EQ(result->hostages, 1) << "rescue 2's hostage";
}

TEST_F(LevelSolutions, EveryShippedLevelHasASolution) {
  ricochet::GameManager* manager = StartGame();
  const auto solved = [](GAME_TYPE mode, int level) {
    return std::any_of(Solutions().begin(), Solutions().end(),
                       [&](const Solution& s) { return s.mode == mode && s.level == level; });
  };
  for (const auto& [key, level] : manager->levelDataDic()) {
    EXPECT_TRUE(solved(static_cast<GAME_TYPE>(key / 1000), key % 1000)) << "level " << key << " has no scripted solution";
  }
  for (int mission = 1; mission <= static_cast<int>(manager->missionInfoList().size()); ++mission) {
    EXPECT_TRUE(solved(GAME_TYPE::MISSION, mission)) << "mission " << mission << " has no scripted solution";
  }
  for (const Solution& solution : Solutions()) {
    const bool shipped = solution.mode == GAME_TYPE::MISSION
                             ? solution.level <= static_cast<int>(manager->missionInfoList().size())
                             : manager->levelDataDic().count(ricochet::LevelKey(solution.mode, solution.level)) > 0;
    EXPECT_TRUE(shipped) << "level_solutions.txt:" << solution.line << " solves a level that is not shipped";
  }
}

// Stars are the bullets left, up to three: every level gives enough bullets that its solution
// (it takes no more shots than the fewest that win) leaves three, and so does every mission
// on its shared stock.
TEST(LevelSolutionTable, EveryLevelCanBeWonWithThreeStars) {
  for (const Solution& solution : Solutions()) {
    EXPECT_EQ(solution.stars, 3) << "level_solutions.txt:" << solution.line << ": "
                                 << HeadlessPlay::ModeName(solution.mode) << " " << solution.level
                                 << " is solved with fewer than three stars";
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
      {GAME_TYPE::CLASSIC, 1, "shoot 4 -3; shoot -4 -3; shoot 4 -3.5; shoot -4 -3.5", "fail", 0},  // out of the open back
      {GAME_TYPE::CLASSIC, 9, "shoot 3 7", "none", std::nullopt},         // into the shield
      {GAME_TYPE::CLASSIC, 14, "at 0.5 shoot 0 7", "none", std::nullopt},  // the shield is in the way
      {GAME_TYPE::BOOM, 4, "throw 0 1", "none", std::nullopt},             // short of the wall
      {GAME_TYPE::BOOM, 6, "throw 3.5 6", "fail", 2},                      // onto the hostage
      {GAME_TYPE::BOOM, 8, "throw 3 7.5", "none", std::nullopt},           // the wall is too high
      {GAME_TYPE::BOOM, 12, "throw 0.2 10.8", "fail", 2},                  // the blast takes the hostage too
      {GAME_TYPE::RESCUE, 10, "shoot 0 6", "fail", 2},                     // on through the enemy into the hostage
      {GAME_TYPE::SURVIVAL, 3, "shoot 0 6", "fail", 1},                    // a square hit on the box comes back
      {GAME_TYPE::SURVIVAL, 13, "shoot -3.4 4", "fail", 1},                // the near bombs chain back to the shooter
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
  EXPECT_EQ(result["stars"], 3);
  EXPECT_EQ(result["bulletsLeft"], 3) << "4 bullets, 1 fired";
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
                        Case{"mission", 99, "", 1}}) {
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
