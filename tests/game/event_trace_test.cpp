// The event trace of a headless play: what a shot did, in order, with its causes, and the
// same bytes for the same inputs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "app/event_trace.h"
#include "game/game_flow_fixture.h"
#include "game/headless_play.h"

namespace {

using ricochet::EventTrace;
using ricochet::GAME_TYPE;
using ricochet::HeadlessPlay;
using ricochet::PlayResult;
using ricochet::PlayScript;
using Json = nlohmann::json;

class EventTraceTest : public testing_support::GameFlowTest {
 protected:
  // Plays `actions` on a freshly started game and returns the trace's text.
  std::string Trace(GAME_TYPE mode, int level, const char* actions, const std::string& levels = "") {
    StartGame(levels);
    std::string error;
    std::optional<PlayScript> script = PlayScript::Parse(actions, "test", error);
    EXPECT_TRUE(script) << error;
    if (!script) return {};
    std::ostringstream text;
    EventTrace trace(text);
    std::optional<PlayResult> result = HeadlessPlay::Run(*game, mode, level, *script, error, 0, &trace);
    EXPECT_TRUE(result) << error;
    if (!result) return {};
    trace.WriteOutcome(*result);
    return text.str();
  }

  static std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }

  // Index of the first line at or after `from` that has every field of `match`; -1 if none.
  static int Find(const std::vector<Json>& lines, const Json& match, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
      bool all = true;
      for (const auto& [key, value] : match.items()) all = all && lines[i].contains(key) && lines[i][key] == value;
      if (all) return i;
    }
    return -1;
  }
};

TEST_F(EventTraceTest, ARicochetShotBouncesThenKillsThenWins) {
  const std::vector<Json> lines = Lines(Trace(GAME_TYPE::CLASSIC, 3, "shoot 4 1"));
  ASSERT_FALSE(lines.empty());
  const int shot = Find(lines, {{"event", "shot"}, {"shot", 1}, {"bulletsLeft", 3}});
  const int bounce = Find(lines, {{"event", "hit"}, {"shot", 1}, {"kind", "wall"}, {"bounces", 0}}, shot);
  const int hit = Find(lines, {{"event", "hit"}, {"kind", "enemy"}, {"bounces", 1}}, bounce);
  const int kill = Find(lines, {{"event", "kill"}, {"victim", "enemy"}, {"by", "bullet"}, {"shot", 1}}, hit);
  ASSERT_GE(shot, 0);
  ASSERT_GT(bounce, shot) << "the bullet meets the side wall first";
  ASSERT_GT(hit, bounce) << "and the enemy after one bounce";
  ASSERT_GT(kill, hit);
  // The right side wall turns the bullet back towards the middle.
  EXPECT_NEAR(lines[bounce]["point"][0].get<double>(), 4.8, 0.01);
  EXPECT_EQ(lines[bounce]["normal"], Json::array({-1.0, 0.0, 0.0}));

  const Json& outcome = lines.back();
  EXPECT_EQ(outcome["event"], "outcome");
  EXPECT_EQ(outcome["outcome"], "win");
  EXPECT_EQ(outcome["stars"], 3);
  EXPECT_EQ(outcome["kills"], 1);
  // Stamps count up from the script's start.
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_LE(lines[i - 1]["frame"].get<int>(), lines[i]["frame"].get<int>()) << lines[i];
    EXPECT_LE(lines[i - 1]["time"].get<double>(), lines[i]["time"].get<double>()) << lines[i];
  }
}

TEST_F(EventTraceTest, ABombChainsBlastsReachFartherObjectsLater) {
  // Boom 7: the projectile sets off a bomb, which sets off the next, which reaches both enemies.
  const std::vector<Json> lines = Lines(Trace(GAME_TYPE::BOOM, 7, "throw 0 3"));
  std::vector<Json> blasts;
  for (const Json& line : lines) {
    if (line["event"] == "blast") blasts.push_back(line);
  }
  ASSERT_EQ(blasts.size(), 3u);
  EXPECT_EQ(blasts[0]["by"], "throw");
  const double waveSpeed = 20.0;  // the scene's blast wave speed
  for (size_t b = 0; b < blasts.size(); ++b) {
    SCOPED_TRACE(blasts[b].dump());
    const Json& centre = blasts[b]["centre"];
    auto distance = [&](const Json& p) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += (p[k].get<double>() - centre[k].get<double>()) * (p[k].get<double>() - centre[k].get<double>());
      return std::sqrt(sum);
    };
    ASSERT_FALSE(blasts[b]["reached"].empty());
    for (const Json& a : blasts[b]["reached"]) {
      EXPECT_NEAR(a["delay"].get<double>(), distance(a["position"]) / waveSpeed, 0.002) << a;
      for (const Json& other : blasts[b]["reached"]) {
        if (distance(a["position"]) < distance(other["position"])) {
          EXPECT_LT(a["delay"], other["delay"]);
        }
      }
    }
    if (b == 0) continue;
    // Each later blast was set off by the one before, once its wave had got there.
    EXPECT_EQ(blasts[b]["by"], "blast");
    EXPECT_EQ(blasts[b]["from"], blasts[b - 1]["centre"]);
    const double delay = blasts[b - 1]["reached"][0]["delay"].get<double>();
    EXPECT_GE(blasts[b]["frame"].get<int>() - blasts[b - 1]["frame"].get<int>(), static_cast<int>(delay * 60.0));
  }
  int kills = 0;
  for (const Json& line : lines) {
    if (line["event"] != "kill") continue;
    ++kills;
    EXPECT_EQ(line["by"], "blast");
    EXPECT_EQ(line["from"], blasts.back()["centre"]);
  }
  EXPECT_EQ(kills, 2);
}

TEST_F(EventTraceTest, KillsNameTheVictimAndWhatKilledIt) {
  struct Case {
    GAME_TYPE mode;
    int level;
    const char* actions;
    const char* victim;
    const char* by;
    const char* with;  // what struck, for an impact
  };
  const Case cases[] = {
      {GAME_TYPE::CLASSIC, 2, "shoot 0 5", "hostage", "bullet", nullptr},      // straight into the hostage
      {GAME_TYPE::SURVIVAL, 1, "shoot 0 8", "shooter", "bullet", nullptr},     // back off the far wall
      {GAME_TYPE::CLASSIC, 6, "shoot 0 5.5", "enemy", "impact", "box"},        // the pushed box
      {GAME_TYPE::CLASSIC, 13, "shoot 0 4", "enemy", "impact", "joint"},       // the swinging plank
      {GAME_TYPE::CLASSIC, 5, "shoot -1.2 6", "enemy", "blast", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << HeadlessPlay::ModeName(c.mode) << " " << c.level << ": " << c.actions);
    const std::vector<Json> lines = Lines(Trace(c.mode, c.level, c.actions));
    const int kill = Find(lines, {{"event", "kill"}});
    ASSERT_GE(kill, 0);
    EXPECT_EQ(lines[kill]["victim"], c.victim) << lines[kill];
    EXPECT_EQ(lines[kill]["by"], c.by) << lines[kill];
    if (c.with != nullptr) {
      EXPECT_EQ(lines[kill]["with"], c.with) << lines[kill];
    }
  }
}

TEST_F(EventTraceTest, PropsSayWhatSetThemOff) {
  // A bomb by a toy and an enemy, as Classic 1 of a file of the test's own.
  const std::string toyLevel =
      "1_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_1300_-1100_5000_0_0@SGroundA;0_0_0_0_0_0"
      "@WallA;0_100_1200_0_0_0_1040_200_40@WallA;-500_100_400_0_0_0_40_200_1600@WallA;500_100_400_0_0_0_40_200_1600"
      "@WallA;-120_40_600_0_0_0_80_80_80@BombA;-120_120_600_0_0_0;300;1500;100;0"
      "@HEffectA;-220_0_580_0_0_0_100_100_100@EnemyA;-300_0_700_0_18000_0_100_100_100_0\n";
  struct Case {
    GAME_TYPE mode;
    int level;
    const char* actions;
    std::string levels;
    Json expected;  // fields of one line the trace must hold
  };
  const Case cases[] = {
      {GAME_TYPE::CLASSIC, 9, "shoot -3 4", "", {{"event", "trigger"}, {"name", "TButtonA"}, {"by", "bullet"}, {"shot", 1}}},
      {GAME_TYPE::CLASSIC, 6, "shoot 0 5.5", "", {{"event", "push"}, {"kind", "box"}, {"shot", 1}}},
      {GAME_TYPE::CLASSIC, 4, "shoot 0 6", "", {{"event", "glass"}, {"name", "GlassA"}, {"by", "bullet"}}},
      {GAME_TYPE::BOOM, 1, "throw 0 6.5", "", {{"event", "land"}, {"throw", 1}, {"on", "enemy"}}},
      {GAME_TYPE::CLASSIC, 1, "shoot -1.2 6", toyLevel, {{"event", "toy"}, {"name", "HEffectA"}, {"by", "blast"}}},
      {GAME_TYPE::CLASSIC, 1, "shoot -2.2 5.8", toyLevel, {{"event", "toy"}, {"name", "HEffectA"}, {"by", "bullet"}, {"shot", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.dump());
    const std::vector<Json> lines = Lines(Trace(c.mode, c.level, c.actions, c.levels));
    EXPECT_GE(Find(lines, c.expected), 0);
  }
}

TEST_F(EventTraceTest, TheSameInputsWriteTheSameBytes) {
  // A bomb, glass and two shots: physics, delayed waves and pieces all take part.
  const char* actions = "shoot 0 6; wait 0.5; shoot 0 7";
  const std::string first = Trace(GAME_TYPE::CLASSIC, 8, actions);
  const std::string second = Trace(GAME_TYPE::CLASSIC, 8, actions);
  EXPECT_NE(first.find("\"event\":\"glass\""), std::string::npos);
  EXPECT_NE(first.find("\"event\":\"blast\""), std::string::npos);
  EXPECT_EQ(first, second);
}

}  // namespace
