// Analytics: the bridge's formatting and once-only markers, and the events the game flow
// sends as levels start, are won and are lost.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "game/game_flow_fixture.h"
#include "platform/flurry_constants.h"
#include "platform/platform.h"
#include "platform/recording_host.h"
#include "progress_fixture.h"

namespace {

using engine::PlayerPrefs;
using ricochet::GAME_TYPE;
using ricochet::GameManager;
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
  // What no level can ask for: a mode outside 0 to 4, a fifth star.
  EXPECT_EQ(Flurry::LevelEventId(Flurry::flurryID_LevelStart, 351, GAME_TYPE::COUNT, 1), 0);
  EXPECT_EQ(Flurry::MedalEventId(GAME_TYPE::BOOM, 1, 4), 0);
}

// Empty levels (a shooter and a camera): CLASSIC and BOOM on both sides of level 50,
// RESCUE 3, SURVIVAL 10 and the two levels of a mission.
constexpr const char* kLevels =
    "50_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "51_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "1050_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "1051_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "2003_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "3010_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "1_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n"
    "2_0@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0\n";

// The events the game flow itself sends while levels are played, heard by a recording
// host through an analytics table whose rows name their own id.
class AnalyticsOfPlay : public testing_support::GameFlowTest {
 protected:
  GameManager* Start() {
    GameManager* manager = StartGame(kLevels);
    auto recording = std::make_unique<ricochet::RecordingHost>();
    host = recording.get();
    Platform::InstallHost(std::move(recording));
    Platform::currentActivity = host;
    Platform::SetFlurryLookup([this](int id) { return analytics.Find(id); });
    return manager;
  }
  // The events sent since the last call, as (id, value).
  EventList Sent() {
    EventList events;
    for (const auto& call : host->CallsOf("flurryLogEventMap"))
      events.emplace_back(std::stoi(std::get<std::string>(call.args.at(0))), std::get<std::string>(call.args.at(2)));
    host->ClearCalls();
    return events;
  }
  void Enter(GAME_TYPE mode, int level) { ASSERT_TRUE(game->EnterLevel(mode, level)) << static_cast<int>(mode) << " level " << level; }

  testing_support::AnalyticsTable analytics;
  ricochet::RecordingHost* host = nullptr;
};

TEST_F(AnalyticsOfPlay, ALevelStartReportsUnderItsModeUpToLevelFiftyAndAboveOnlyInClassic) {
  Start();
  struct Case {
    GAME_TYPE mode;
    int level;
    EventList sent;
  };
  const Case cases[] = {
      {GAME_TYPE::CLASSIC, 50, {{301, "50"}, {367, "50"}}},
      {GAME_TYPE::CLASSIC, 51, {{351, "51"}, {368, "51"}}},
      {GAME_TYPE::BOOM, 50, {{303, "50"}, {370, "50"}}},
      {GAME_TYPE::BOOM, 51, {}},
      {GAME_TYPE::RESCUE, 3, {{302, "3"}, {369, "3"}}},
      {GAME_TYPE::RESCUE, 3, {{302, "3"}}},  // the first-time event only once
  };
  for (const Case& c : cases) {
    Enter(c.mode, c.level);
    EXPECT_EQ(Sent(), c.sent) << static_cast<int>(c.mode) << " level " << c.level;
  }
}

TEST_F(AnalyticsOfPlay, AWinReportsTheLevelItsMedalAndTheFirstWinOnce) {
  GameManager* manager = Start();
  Enter(GAME_TYPE::SURVIVAL, 10);
  Sent();
  manager->Shot();                 // 2 bullets left: 2 stars
  manager->OnEnemyDie(nullptr);    // the last of no enemies
  RunSeconds(4.2f);                // SURVIVAL wins after 4 s
  ASSERT_TRUE(manager->finishLevelFlag());
  EXPECT_EQ(Sent(), (EventList{{309, "10"}, {329, "10"}, {377, "10"}}));

  Enter(GAME_TYPE::CLASSIC, 51);
  Sent();
  manager->OnEnemyDie(nullptr);
  RunSeconds(1.2f);
  // The finish screen shows first and pays the new stars' gold (501, the new balance).
  EXPECT_EQ(Sent(), (EventList{{501, "300"}, {352, "51"}, {357, "51"}, {374, "51"}})) << "above 50: the fixed ids, 3 stars";

  // Skipping a level counts only as its first win, which level 51 already had.
  Enter(GAME_TYPE::CLASSIC, 51);
  Sent();
  manager->PassLevel(true);
  EXPECT_EQ(Sent(), EventList{});
  Enter(GAME_TYPE::CLASSIC, 50);
  Sent();
  manager->PassLevel(true);
  // Its three stars pay 300 more and, with level 51's, unlock a mode (801, 803).
  EXPECT_EQ(Sent(), (EventList{{801, "{0}"}, {803, "0"}, {501, "600"}, {373, "50"}}));
}

TEST_F(AnalyticsOfPlay, ALossReportsUnderItsModeAndNothingAboveFiftyOutsideClassic) {
  GameManager* manager = Start();
  for (GAME_TYPE mode : {GAME_TYPE::CLASSIC, GAME_TYPE::BOOM}) {
    Enter(mode, 51);
    Sent();
    while (manager->curBulletNum() > 0) manager->Shot();
    RunSeconds(6.2f);  // out of bullets: lost 4 s later, 6 in BOOM
    ASSERT_TRUE(manager->failLevelFlag());
    EXPECT_EQ(Sent(), mode == GAME_TYPE::CLASSIC ? (EventList{{353, "51"}}) : EventList{}) << static_cast<int>(mode);
  }
}

TEST_F(AnalyticsOfPlay, AMissionReportsItsStartAtItsFirstLevelAndItsWinUnderMission) {
  GameManager* manager = Start();
  manager->SetMissionInfoList({ricochet::MissionInfo{0, {1, 2}}});
  Enter(GAME_TYPE::MISSION, 1);
  EXPECT_EQ(Sent(), (EventList{{305, "1"}, {372, "1"}}));
  manager->OnEnemyDie(nullptr);
  RunSeconds(1.2f);
  EXPECT_TRUE(game->FinishStateChange());
  ASSERT_EQ(manager->curMissionLevel(), 1);
  EXPECT_EQ(Sent(), EventList{}) << "the mission's next level starts without a start event";
  manager->OnEnemyDie(nullptr);
  RunSeconds(1.2f);
  // After the finish screen's gold for the mission's three stars.
  EXPECT_EQ(Sent(), (EventList{{501, "300"}, {310, "1"}, {335, "1"}, {378, "1"}})) << "3 bullets left of the mission's stock";
}

}  // namespace
