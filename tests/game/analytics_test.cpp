#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/flurry_constants.h"
#include "platform/platform.h"
#include "progress_fixture.h"

namespace {

using engine::PlayerPrefs;
using ricochet::GAME_TYPE;
using ricochet::Platform;
namespace Flurry = ricochet::Constant::Flurry;
using EventList = std::vector<std::pair<int, std::string>>;

class Analytics : public testing_support::ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    ConnectHost();
    host->ClearCalls();
  }
  // What the game flow sends when a level starts.
  void StartLevel(GAME_TYPE mode, int level) {
    const std::string value = std::to_string(level);
    if (int id = Flurry::LevelEventId(Flurry::flurryID_LevelStart, Flurry::flurryID_LevelStart_GreaterThan50, mode, level)) Platform::flurryLogEventMap(id, value);
    if (int id = Flurry::LevelEventId(Flurry::flurryID_LevelStartFirstTime, Flurry::flurryID_LevelStartFirstTime_GreaterThan50, mode, level))
      Platform::flurryLogEventMapOnlyOnce(id, value);
  }
};

TEST_F(Analytics, ValueFormatReplacesTheCallersValue) {
  analytics.Set({900, "Level_Start", "where", "level_{0}"});
  Platform::flurryLogEventMap(900, "7");
  Platform::flurryLogEventMap(900);
  ASSERT_EQ(host->CountOf("flurryLogEventMap"), 2);
  auto calls = host->CallsOf("flurryLogEventMap");
  EXPECT_EQ(calls[0].args, (std::vector<ricochet::HostArg>{std::string("Level_Start"), std::string("where"), std::string("level_7")}));
  EXPECT_EQ(std::get<std::string>(calls[1].args[2]), "level_{0}") << "sent unchanged without a value";
}

TEST_F(Analytics, FormatHandlesRepeatsAndEscapedBraces) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {{"{0}", "9"}, {"a{0}b{0}", "a9b9"}, {"{{0}}", "{0}"}, {"plain", "plain"}, {"{1}", "{1}"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(Platform::FormatValue(c.format, "9"), c.expected) << c.format;
}

TEST_F(Analytics, LevelStartSendsTheModesIdAndTheFirstTimeOnlyOnce) {
  StartLevel(GAME_TYPE::RESCUE, 3);
  StartLevel(GAME_TYPE::RESCUE, 3);
  EXPECT_EQ(SentEvents(), (EventList{{302, "3"}, {369, "3"}, {302, "3"}}));
  EXPECT_TRUE(PlayerPrefs::HasKey("369 - value - 3"));
}

TEST_F(Analytics, LevelsAboveFiftyReportOnlyInClassic) {
  StartLevel(GAME_TYPE::CLASSIC, 51);
  StartLevel(GAME_TYPE::BOOM, 51);
  StartLevel(GAME_TYPE::MISSION, 50);
  EXPECT_EQ(SentEvents(), (EventList{{351, "51"}, {368, "51"}, {305, "50"}, {372, "50"}}));
  EXPECT_EQ(Flurry::LevelEventId(Flurry::flurryID_LevelStart, 351, GAME_TYPE::COUNT, 1), 0) << "no id for a mode outside 0 to 4";
}

TEST_F(Analytics, WinEventsByModeAndStars) {
  EXPECT_EQ(Flurry::LevelEventId(Flurry::flurryID_LevelWin, Flurry::flurryID_LevelWin_GreaterThan50, GAME_TYPE::SURVIVAL, 10), 309);
  EXPECT_EQ(Flurry::MedalEventId(GAME_TYPE::SURVIVAL, 10, 2), 329);
  EXPECT_EQ(Flurry::LevelEventId(Flurry::flurryID_LevelWinFirstTime, Flurry::flurryID_LevelWinFirstTime_GreaterThan50, GAME_TYPE::SURVIVAL, 10), 377);
  EXPECT_EQ(Flurry::MedalEventId(GAME_TYPE::CLASSIC, 60, 3), 357);
  EXPECT_EQ(Flurry::MedalEventId(GAME_TYPE::RESCUE, 60, 3), 0);
  EXPECT_EQ(Flurry::MedalEventId(GAME_TYPE::BOOM, 1, 0), 318);
  EXPECT_EQ(Flurry::MedalEventId(GAME_TYPE::BOOM, 1, 4), 0);
}

TEST_F(Analytics, OnceMarkerIsWrittenEvenWithoutAHost) {
  Platform::currentActivity = nullptr;
  engine::LogCapture log;
  Platform::flurryLogEventMapOnlyOnce(373, "4");
  EXPECT_TRUE(PlayerPrefs::HasKey("373 - value - 4"));
  EXPECT_TRUE(log.Contains("373 - value - 4"));
  Platform::currentActivity = host;
  Platform::flurryLogEventMapOnlyOnce(373, "4");
  Platform::flurryLogEventMapOnlyOnce(373, "5");
  EXPECT_EQ(SentEvents(), (EventList{{373, "5"}})) << "counted once without a host: never sent later";
}

TEST_F(Analytics, MissingRowSendsNothingAndWritesNoMarker) {
  Platform::SetFlurryLookup([](int) -> const ricochet::FlurryData* { return nullptr; });
  Platform::flurryLogEventMap(12345, "1");
  Platform::flurryLogEventMapOnlyOnce(12345, "1");
  EXPECT_TRUE(SentEvents().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey(" -  - 1"));
}

TEST(AnalyticsConstants, PerModeArraysFollowTheModeOrder) {
  EXPECT_EQ(Flurry::gameModeName[static_cast<size_t>(GAME_TYPE::SURVIVAL)], "Survival");
  EXPECT_EQ(Flurry::flurryID_ChooseLevel[static_cast<size_t>(GAME_TYPE::BOOM)], 364);
  EXPECT_EQ(Flurry::flurryID_GameModeUnlockCount[static_cast<size_t>(GAME_TYPE::RESCUE)], 805);
  EXPECT_EQ(Flurry::flurryID_GameModeUnlockDate[static_cast<size_t>(GAME_TYPE::SURVIVAL)], 804);
  EXPECT_EQ(Flurry::flurryID_Medals[static_cast<size_t>(GAME_TYPE::MISSION)][1], 325);
}

}  // namespace
