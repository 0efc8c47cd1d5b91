/*
 * Checks how player progress is loaded from the preference store, changed and written back. A test
 * usually fills the store first, lets Init read it, changes something through a setter and then
 * looks at the store, the analytics events or a second load. Levels, stars and skins are kept as
 * lists joined by underscores, and damaged pieces must not stop the loading. The last test runs a
 * separate process to show that progress outlives the one that wrote it.
 */
#include "progress/player_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/prefs_child_process.h"
#include "progress_fixture.h"

namespace {

using engine::PlayerPrefs;
using ricochet::GAME_TYPE;
using ricochet::PlayerData;
using EventList = std::vector<std::pair<int, std::string>>;

// The parent passes the store's directory to the child in this variable, and its absence tells the
// child test to skip.
constexpr const char* kChildDirVariable = "RICOCHET_PLAYER_DATA_CHILD_DIR";

// Six skins with ids 0 to 5, and one unlock row per mode in the order of the GAME_TYPE values.
// Survival asks for just 3 stars, so the tests below pass that number easily and its staying
// locked must come from the daily flag.
ricochet::ConfigItemData TestConfig() {
  ricochet::ConfigItemData config;
  config.skinValueList = {0, 100, 200, 300, 400, 500};
  config.skinDailyLockIdList = {4};
  config.gameModeUnlockConfigs = {
      {0, false, false},  // CLASSIC: always open
      {5, false, false},  // BOOM: 5 stars
      {8, false, false},  // RESCUE: 8 stars
      {3, true, false},   // SURVIVAL: by bonus days only
      {20, false, false}, // MISSION
  };
  return config;
}

const std::vector<ricochet::GunData> kGuns = {{"g1", "i1", "b1"}, {"g2", "i2", "b2"}, {"g3", "i3", "b3"}};
// The steps take 5, 10 and 20 points, so they end at totals of 5, 15 and 35. After that the last
// step repeats every 20 points, at 55, 75 and so on.
const std::vector<ricochet::GunUnlockData> kGunSteps = {{1, 5, "g2"}, {2, 10, "-1"}, {3, 20, "-1"}};

// Several loads in one test share the store and the announced list, which is how a test plays
// successive runs of the game.
class PlayerDataTest : public testing_support::ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    ConnectHost();
  }
  // A new run's player data over the same store.
  std::unique_ptr<PlayerData> Load() {
    auto data = std::make_unique<PlayerData>(config, kGuns, kGunSteps);
    // Attached before Init, so a mode announced during loading would be collected as well.
    data->onNewModeUnlock = [this](GAME_TYPE mode) { announced.push_back(mode); };
    data->Init();
    return data;
  }

  ricochet::ConfigItemData config = TestConfig();
  std::vector<GAME_TYPE> announced;
};

TEST_F(PlayerDataTest, FirstStartDefaults) {
  auto data = Load();
  for (int mode = 0; mode < PlayerData::kModeCount; ++mode) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(data->GetCurLevel(static_cast<GAME_TYPE>(mode)), 1);
    EXPECT_EQ(data->GetPreviousLevel(static_cast<GAME_TYPE>(mode)), 1);
    // A mode that was not played yet has one level with no stars, not an empty list.
    EXPECT_EQ(data->playerScoresDic[static_cast<GAME_TYPE>(mode)], std::vector<int>{0});
    EXPECT_EQ(data->GetAllScores(static_cast<GAME_TYPE>(mode)), 0);
  }
  EXPECT_EQ(data->gold(), 0);
  EXPECT_EQ(data->key(), 0);
  EXPECT_EQ(data->skinData, (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(data->useSkin, 0);
  EXPECT_EQ(data->remainSkinList, (std::vector<int>{1, 2, 3, 5})) << "skin 4 is kept for the daily bonus";
  EXPECT_EQ(data->gunSkinData, (std::map<std::string, bool>{{"g1", true}, {"g2", false}, {"g3", false}}));
  EXPECT_EQ(data->remainGunList, (std::vector<std::string>{"g2", "g3"}));
  EXPECT_EQ(data->usedGunSkin, "g1");
  EXPECT_TRUE(data->isSoundEnable);
  EXPECT_TRUE(data->isNewPlayer);
  // The fallback of -1 cannot be mistaken for a day number, so a match means that the key was
  // written.
  EXPECT_EQ(PlayerPrefs::GetInt("Install_Day", -1), Today());
  EXPECT_EQ(data->currentGunUnlockIndex, 0);
  EXPECT_EQ(data->currentGunProgress, 0);
  EXPECT_TRUE(ricochet::DeviceInfo::isInitialized) << "the device is classified as loading ends";
}

// A mode's stars are stored under its number as the key, "0" for CLASSIC and "2" for RESCUE.
TEST_F(PlayerDataTest, StoredListsAreReadPieceByPiece) {
  PlayerPrefs::SetString("Level", "12_3_1_1_2");
  PlayerPrefs::SetString("PreviousLevel", "11_3_1_1_1");
  PlayerPrefs::SetString("0", "3_2_0");
  PlayerPrefs::SetString("2", "1_1_1_1");
  PlayerPrefs::SetString("SkinData", "0_2_5");
  auto data = Load();
  EXPECT_EQ(data->GetCurLevel(GAME_TYPE::CLASSIC), 12);
  EXPECT_EQ(data->GetCurLevel(GAME_TYPE::MISSION), 2);
  EXPECT_EQ(data->GetPreviousLevel(GAME_TYPE::CLASSIC), 11);
  EXPECT_EQ(data->playerScoresDic[GAME_TYPE::CLASSIC], (std::vector<int>{3, 2, 0}));
  EXPECT_EQ(data->GetAllScores(GAME_TYPE::CLASSIC), 5);
  EXPECT_EQ(data->GetAllScores(GAME_TYPE::RESCUE), 4);
  // 3+2+0 stars in CLASSIC and four single stars in RESCUE give 5 and 4, and the other modes add
  // nothing.
  EXPECT_EQ(data->GetAllScores(), 9);
  // Skins 0, 2 and 5 are owned and 4 is held back for the daily bonus, which leaves 1 and 3.
  EXPECT_EQ(data->remainSkinList, (std::vector<int>{1, 3}));
}

TEST_F(PlayerDataTest, EmptySkinListOwnsNoSkin) {
  PlayerPrefs::SetString("SkinData", "");
  auto data = Load();
  EXPECT_EQ(data->skinData, std::vector<bool>(6, false));
  // With no skin owned, even skin 0 is still to be won, while the daily bonus skin 4 stays out.
  EXPECT_EQ(data->remainSkinList, (std::vector<int>{0, 1, 2, 3, 5}));
}

TEST_F(PlayerDataTest, DamagedStoredValuesAreLoggedAndSkipped) {
  PlayerPrefs::SetString("Level", "4_x_2");
  PlayerPrefs::SetString("SkinData", "0_99_3");
  engine::LogCapture log;
  auto data = Load();
  EXPECT_TRUE(log.Contains("\"Level\""));
  EXPECT_TRUE(log.Contains("\"x\""));
  // The message names the store file too, so a damaged value can be found on disk.
  EXPECT_TRUE(log.Contains(PlayerPrefs::Store().File().string()));
  // The bad piece is dropped, not replaced, so the pieces after it move forward: "4_x_2" gives
  // level 4 to mode 0 and level 2 to mode 1.
  EXPECT_EQ(data->playerLevel, (std::vector<int>{4, 2, 1, 1, 1})) << "a short list is filled up with level 1";
  PlayerPrefs::SetString("PreviousLevel", "1_2_3_4_5_6_7");
  // A list that is too long is cut to the five modes.
  EXPECT_EQ(Load()->playerPreviousLevel, (std::vector<int>{1, 2, 3, 4, 5}));
  // This is still the first load: the unknown skin 99 is passed over, and skins 0 and 3 on either
  // side of it are kept.
  EXPECT_EQ(data->skinData, (std::vector<bool>{true, false, false, true, false, false}));
  EXPECT_TRUE(log.Contains("skin 99"));
}

// A value damaged in many places costs one short line per key, not one line per piece
// that each repeats the whole value.
TEST_F(PlayerDataTest, ABadStoredListIsLoggedOnceInAShortLine) {
  std::string manyBad;
  // The value grows to 10000 characters, so a message quoting all of it would break the length
  // limit below.
  for (int i = 0; i < 5000; ++i) manyBad += "x_";
  struct Case {
    const char* key;
    std::string value;
  };
  const Case cases[] = {
      {"Level", manyBad},
      {"SkinData", manyBad + "0"},
      {"0", std::string(100000, 'y')},
      {"SkinData", "0_" + std::string(4000, '9') + "_-5_7_8_99"},  // numbers of no skin
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PlayerPrefs::SetString(c.key, c.value);
    engine::LogCapture log;
    // The loaded data is thrown away at once, as only the log lines matter.
    Load();
    size_t linesOfKey = 0;
    for (const engine::LogCapture::Line& line : log.Lines()) {
      EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 200);
      if (line.text.find("\"" + std::string(c.key) + "\"") != std::string::npos) ++linesOfKey;
    }
    EXPECT_GE(linesOfKey, 1u);
    // Two lines are allowed for a key, however many pieces are bad.
    EXPECT_LE(linesOfKey, 2u);
    // A valid value replaces the damage, so the next case's log is not mixed with messages about
    // this one.
    PlayerPrefs::SetString(c.key, "1");
  }
}

TEST_F(PlayerDataTest, GunUnlockStepIsPlacedFromTheTotalProgress) {
  struct Case {
    int total, row, points;
  };
  // For a total of 40, the steps of 5, 10 and 20 leave 5 points in the repeating last step. At 55
  // that step has just been filled again and stands at 0, and 74 leaves 19.
  const Case cases[] = {{0, 0, 0}, {4, 0, 4}, {5, 1, 0}, {12, 1, 7}, {15, 2, 0}, {40, 2, 5}, {55, 2, 0}, {74, 2, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    PlayerPrefs::SetInt("GunProgress", c.total);
    auto data = Load();
    EXPECT_EQ(data->currentGunUnlockIndex, c.row);
    EXPECT_EQ(data->currentGunUnlockData.id, kGunSteps[static_cast<size_t>(c.row)].id);
    EXPECT_EQ(data->currentGunProgress, c.points);
    EXPECT_EQ(data->gunTotalProgress(), c.total);
  }
}

TEST_F(PlayerDataTest, AddGunProgressCompletesAtMostOneStepPerCall) {
  PlayerPrefs::SetInt("GunProgress", 14);  // 9 of 10 in the second step
  auto data = Load();
  ASSERT_EQ(data->currentGunUnlockIndex, 1);
  ASSERT_EQ(data->currentGunProgress, 9);
  // The tenth point of the second step completes it, and the count starts again at 0.
  EXPECT_TRUE(data->AddGunProgress(1));
  EXPECT_EQ(data->currentGunUnlockIndex, 2);
  EXPECT_EQ(data->currentGunProgress, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("GunProgress"), 15);

  EXPECT_FALSE(data->AddGunProgress(19));
  // 19 points are already there, so 45 more make 64. One step takes 20 of them and the other 44
  // stay as progress, although that is more than a further step needs.
  EXPECT_TRUE(data->AddGunProgress(45)) << "one step even when the points cover more";
  EXPECT_EQ(data->currentGunUnlockIndex, 2) << "the last step repeats";
  EXPECT_EQ(data->currentGunProgress, 44);
  // The total counts all the points given: 14 + 1 + 19 + 45 = 79.
  EXPECT_EQ(data->gunTotalProgress(), 79);
}

TEST_F(PlayerDataTest, WithoutGunStepsProgressIsCountedButNothingCompletes) {
  PlayerPrefs::SetInt("GunProgress", 30);
  engine::LogCapture log;
  PlayerData data(config, kGuns, {});
  data.Init();
  EXPECT_TRUE(log.Contains("GunUnlockData has no rows"));
  EXPECT_FALSE(data.AddGunProgress(5));
  // The stored 30 and the added 5 are both counted, although there is no step to place them in.
  EXPECT_EQ(data.gunTotalProgress(), 35);
}

TEST_F(PlayerDataTest, RandomGunTargetIsClearedOnceThatGunIsOwned) {
  auto data = Load();
  // A fixed seed makes the draw repeatable, but the check accepts either gun and so does not
  // depend on the generator's sequence.
  data->random.seed(7);
  const std::string target = data->GetNewGunSkin();
  ASSERT_TRUE(target == "g2" || target == "g3");
  EXPECT_EQ(PlayerPrefs::GetString("CurrentRandomGunID"), target);
  EXPECT_EQ(data->GetNewGunSkin(), target) << "the target stays until it is owned";

  data->SetGunSkinData(target);
  // Two guns were open, so once the target is owned the next draw has a single possible result.
  const std::string other = target == "g2" ? "g3" : "g2";
  EXPECT_EQ(data->GetNewGunSkin(), other);
  EXPECT_EQ(PlayerPrefs::GetString("CurrentRandomGunID"), other);

  // A later run finds the stored target owned meanwhile and draws again.
  PlayerPrefs::SetInt("GunSkinData::" + other, 1);
  auto later = Load();
  // Loading keeps the stored target even though it is owned by now. The next request for a gun is
  // what clears it.
  EXPECT_EQ(later->currentRandomGunID, other);
  EXPECT_FALSE(later->IsHaveGunSkin());
  EXPECT_EQ(later->GetNewGunSkin(), "");
  // The fallback "absent" would appear if the key had been removed instead of overwritten.
  EXPECT_EQ(PlayerPrefs::GetString("CurrentRandomGunID", "absent"), "");
}

// A mode's marker in the store records that its unlocking was reported, and later saves look for
// it before announcing anything.
TEST_F(PlayerDataTest, ModesUnlockedByStarsAreReportedOnceAndNeverForDailyModes) {
  PlayerPrefs::SetInt("Install_Day", Today() - 3);
  PlayerPrefs::SetInt("IsNewPlayer", 1);  // keeps the installation day
  auto data = Load();
  ClearEvents();

  data->playerScoresDic[GAME_TYPE::CLASSIC] = {3, 1};
  data->SaveLevelData(GAME_TYPE::CLASSIC);
  EXPECT_TRUE(announced.empty()) << "4 stars unlock nothing";

  data->playerScoresDic[GAME_TYPE::CLASSIC] = {3, 3, 3};
  data->SaveLevelData(GAME_TYPE::CLASSIC);
  // Nine stars pass the limits of 5 and 8 but not the 20 of MISSION.
  EXPECT_EQ(announced, (std::vector<GAME_TYPE>{GAME_TYPE::BOOM, GAME_TYPE::RESCUE}));
  // Each unlocked mode sends two events, the second carrying the days since installation, 3 here.
  EXPECT_EQ(SentEvents(), (EventList{{801, "{0}"}, {803, "3"}, {805, "{0}"}, {807, "3"}}));
  EXPECT_TRUE(PlayerPrefs::HasKey("Boom_Unlock"));
  EXPECT_TRUE(PlayerPrefs::HasKey("Rescue_Unlock"));

  ClearEvents();
  announced.clear();
  data->playerScoresDic[GAME_TYPE::BOOM] = {3, 3, 3, 3, 3, 3};  // 27 stars in all
  data->SaveLevelData(GAME_TYPE::BOOM);
  // 9 stars from CLASSIC and 18 from BOOM make 27, which passes the limit of 20.
  EXPECT_EQ(announced, std::vector<GAME_TYPE>{GAME_TYPE::MISSION}) << "markers found: Boom and Rescue stay quiet";
  EXPECT_FALSE(PlayerPrefs::HasKey("Survival_Unlock")) << "a daily-bonus mode is never unlocked by stars";
  EXPECT_EQ(SentEvents(), (EventList{{806, "{0}"}, {808, "3"}}));
}

TEST_F(PlayerDataTest, UnlockDayIsClampedToFiftyDays) {
  struct Case {
    int installedDaysAgo;
    std::string reported;
  };
  // 80 days are reported as 50. An installation day in the future, as after a clock change, gives
  // -5 and is reported as 0.
  for (const Case& c : {Case{80, "50"}, Case{-5, "0"}}) {
    SCOPED_TRACE(c.installedDaysAgo);
    // Each case gets its own store, because an unlock marker left by the first would keep the
    // second silent.
    PlayerPrefs::Open(dir.Path() / std::to_string(c.installedDaysAgo));
    PlayerPrefs::SetInt("IsNewPlayer", 1);
    PlayerPrefs::SetInt("Install_Day", Today() - c.installedDaysAgo);
    auto data = Load();
    ClearEvents();
    data->playerScoresDic[GAME_TYPE::CLASSIC] = {3, 3};
    data->SaveLevelData(GAME_TYPE::CLASSIC);
    ASSERT_GE(SentEvents().size(), 2u);
    // Six stars open BOOM alone, so the second event is the one that carries its day count.
    EXPECT_EQ(SentEvents()[1], std::make_pair(803, c.reported));
  }
}

// The two level lists hold all modes and are written whole, while stars have one key per mode and
// just the saved mode's key is touched.
TEST_F(PlayerDataTest, SaveLevelDataWritesTheListsOfThatMode) {
  auto data = Load();
  data->playerLevel[1] = 4;
  data->playerPreviousLevel[1] = 3;
  data->playerScoresDic[GAME_TYPE::BOOM] = {2, 3, 1};
  data->playerScoresDic[GAME_TYPE::RESCUE] = {3};
  data->SaveLevelData(GAME_TYPE::BOOM);
  EXPECT_EQ(PlayerPrefs::GetString("Level"), "1_4_1_1_1");
  EXPECT_EQ(PlayerPrefs::GetString("PreviousLevel"), "1_3_1_1_1");
  EXPECT_EQ(PlayerPrefs::GetString("1"), "2_3_1");
  EXPECT_FALSE(PlayerPrefs::HasKey("2")) << "only the saved mode's stars are written";
  EXPECT_EQ(data->GetAllScores(GAME_TYPE::RESCUE), 3) << "every total is recomputed";
}

TEST_F(PlayerDataTest, GoldListenersHearTheChangeInOrderBeforeItIsStored) {
  auto data = Load();
  data->SetGold(100);
  std::vector<std::string> heard;
  data->OnGoldChangeEvent.Add([&](int before, int after) {
    // Reading the store inside the listener proves the order: it still holds 100 while the change
    // to 150 is being announced.
    heard.push_back(fmt::format("first {} {} stored {}", before, after, PlayerPrefs::GetInt("Gold")));
  });
  data->OnGoldChangeEvent.Add([&](int before, int after) { heard.push_back(fmt::format("second {} {}", before, after)); });
  data->SetGold(150);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 100 150 stored 100", "second 100 150"}));
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 150);
  EXPECT_EQ(data->gold(), 150);
}

TEST_F(PlayerDataTest, ShowNewSkinHintReadsTheStoreEachTime) {
  auto data = Load();
  EXPECT_FALSE(data->ShowNewSkinHint());
  data->SetShowNewSkinHint(true);
  EXPECT_TRUE(data->ShowNewSkinHint());
  // Writes past the PlayerData object, so a getter that trusted its own field would still answer
  // true.
  PlayerPrefs::SetInt("ShowNewSkinHint", 0);  // the skin shop clears it
  EXPECT_FALSE(data->ShowNewSkinHint());
  // The getter also brings the field into line with the store.
  EXPECT_FALSE(data->showNewSkinHint);
}

TEST_F(PlayerDataTest, SkinsAndGunSkinsAreStoredAndReported) {
  auto data = Load();
  ClearEvents();
  data->SetSkinData(3);
  data->SetSkinData(1);
  data->SetUseSkin(3);
  data->SetGunSkinData("g3");
  // An unknown gun id is ignored: it sends no event, so six calls leave five events.
  data->SetGunSkinData("no-such-gun");
  data->SetUseGunSkin("g3");
  // Skins are written in order of id, not in the order they were gained, which was 3 and then 1.
  EXPECT_EQ(PlayerPrefs::GetString("SkinData"), "0_1_3");
  EXPECT_EQ(data->remainSkinList, (std::vector<int>{2, 5}));
  EXPECT_EQ(PlayerPrefs::GetInt("UseSkin"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("GunSkinData::g3"), 1);
  // Guns that are not owned are stored as 0 as well, and the fallback of -1 shows that the key
  // exists.
  EXPECT_EQ(PlayerPrefs::GetInt("GunSkinData::g2", -1), 0);
  EXPECT_EQ(data->remainGunList, std::vector<std::string>{"g2"});
  EXPECT_EQ(PlayerPrefs::GetString("UseGunSkin"), "g3");
  EXPECT_EQ(SentEvents(), (EventList{{701, "3"}, {701, "1"}, {702, "3"}, {701, "gun_g3"}, {702, "gun_g3"}}));

  auto later = Load();
  EXPECT_EQ(later->useSkin, 3);
  EXPECT_EQ(later->usedGunSkin, "g3");
  EXPECT_TRUE(later->gunSkinData.at("g3"));
  EXPECT_EQ(later->remainSkinList, (std::vector<int>{2, 5}));
}

TEST_F(PlayerDataTest, SoundSwitchIsStoredAndPassedOn) {
  auto data = Load();
  std::vector<bool> switched;
  data->onSoundSwitch = [&](bool on) { switched.push_back(on); };
  data->SetSound(false);
  EXPECT_EQ(switched, std::vector<bool>{false});
  // A fresh load reads the switch back from the store, so passing it to the listener is not all
  // that SetSound does.
  EXPECT_FALSE(Load()->isSoundEnable);
}

// FirstTimeDevicePause is what ends the new-player state. A run that stops without it leaves the
// next one new, with a new installation day.
TEST_F(PlayerDataTest, PlayerStaysNewUntilARunEndsNormally) {
  auto first = Load();
  NextDay(2);
  auto second = Load();  // the first run was killed
  EXPECT_TRUE(second->isNewPlayer);
  EXPECT_EQ(PlayerPrefs::GetInt("Install_Day"), Today()) << "rewritten while the player is new";
  second->FirstTimeDevicePause();
  NextDay();
  auto third = Load();
  EXPECT_FALSE(third->isNewPlayer);
  // The day was last written in the second run, one day ago, and now stays fixed.
  EXPECT_EQ(PlayerPrefs::GetInt("Install_Day"), Today() - 1);
}

TEST_F(PlayerDataTest, EditorModeLoadsNothing) {
  PlayerPrefs::SetInt("Gold", 55);
  PlayerData data(config, kGuns, kGunSteps);
  // The flag has to be set before Init, which checks it to decide whether to read the store.
  data.isEditorMode = true;
  data.Init();
  EXPECT_EQ(data.gold(), 0);
  EXPECT_FALSE(ricochet::DeviceInfo::isInitialized);
}

// Runs only inside the child started by the restart test: plays a little, then the
// process ends at once.
TEST(PlayerDataChild, PlaysAndEnds) {
  const char* dir = std::getenv(kChildDirVariable);
  // In an ordinary run of all tests the variable is not set, and the test skips itself.
  if (dir == nullptr) GTEST_SKIP() << "runs only as the child of the restart test";
  // There is no fixture here, so the child opens the store itself, in the directory of the waiting
  // parent.
  PlayerPrefs::Open(dir);
  ricochet::ConfigItemData config = TestConfig();
  PlayerData data(config, kGuns, kGunSteps);
  data.Init();
  data.SetGold(320);
  data.SetKey(2);
  data.playerLevel[0] = 7;
  data.playerScoresDic[GAME_TYPE::CLASSIC] = {3, 2, 3, 1, 0, 2};
  data.SaveLevelData(GAME_TYPE::CLASSIC);
  data.SetSkinData(2);
  data.SetGunSkinData("g2");
  // 12 points fill the first step of 5 and leave 7 in the second. The process then ends without
  // running destructors, so whatever the parent finds must have been written by the setters
  // themselves.
  data.AddGunProgress(12);
  ::_exit(0);
}

TEST_F(PlayerDataTest, ProgressWrittenInOneProcessIsReadInTheNext) {
  // The parent lets go of the store before the child opens the same directory, and opens it again
  // once the child has ended.
  PlayerPrefs::Close();
  ASSERT_EQ(testing_support::RunTestInChild("PlayerDataChild.PlaysAndEnds", kChildDirVariable, dir.Path().string()), 0);
  PlayerPrefs::Open(dir.Path());
  auto data = Load();
  EXPECT_EQ(data->gold(), 320);
  EXPECT_EQ(data->key(), 2);
  EXPECT_EQ(data->GetCurLevel(GAME_TYPE::CLASSIC), 7);
  // The child's stars 3+2+3+1+0+2 make 11, enough for BOOM's limit of 5, hence the marker checked
  // below.
  EXPECT_EQ(data->GetAllScores(GAME_TYPE::CLASSIC), 11);
  EXPECT_TRUE(data->skinData[2]);
  EXPECT_TRUE(data->gunSkinData.at("g2"));
  EXPECT_EQ(data->currentGunUnlockIndex, 1);
  EXPECT_EQ(data->currentGunProgress, 7);
  EXPECT_TRUE(PlayerPrefs::HasKey("Boom_Unlock"));
  EXPECT_TRUE(data->isNewPlayer) << "the child never quit normally";
}

}  // namespace
