/*
 * Checks the packaged tables against what the game asks of them. Each test starts from a fresh
 * load through the resource system, together with the parsed ConfigItem, because several rules tie
 * a table to the configuration: music tracks to level rows, reward skins to the skin lists. A
 * failure here therefore usually calls for a look at the data as well as the code.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <numeric>
#include <set>

#include "config/config_item.h"
#include "config/data_manager.h"
#include "config/data_reader.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace ricochet {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The packaged tables, loaded as the game loads them.
class ShippedTables : public ::testing::Test {
 protected:
  // The asset root and table source must be in place before InitData reads, and Clear must come
  // first too, since tables already loaded are not read again.
  void SetUp() override {
    engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
    DataReader::UseResourceTables();
    DataManager::Clear();
    {
      // The inner block ends the capture, so only messages from loading the tables are counted.
      LogCapture log;
      DataManager::InitData();
      loadErrors = log.Count(LogLevel::Error) + log.Count(LogLevel::Warning);
    }
    auto text = engine::Resources::LoadText("Data/ConfigItem");
    // Stops before the text is dereferenced; a fatal failure in SetUp also keeps the test body
    // from running.
    ASSERT_TRUE(text);
    config = nlohmann::json::parse(*text).get<ConfigItem>();
  }
  void TearDown() override { DataManager::Clear(); }

  int loadErrors = 0;
  ConfigItem config;
};

TEST_F(ShippedTables, LoadWithoutErrors) {
  EXPECT_EQ(loadErrors, 0);
  EXPECT_TRUE(DataManager::DataInitFinishFlag());
  EXPECT_FALSE(DataManager::mTipDataDic.empty());
}

TEST_F(ShippedTables, HoldEverySoundTheGamePlays) {
  std::set<int> ids = {1, 101, 106, 107, 108, 109, 110, 111, 202, 203, 207};
  // Level music: one track per level-select row, from id 2.
  std::size_t rows = std::max({config.classicLineInfoA.size(), config.rescueLineInfo.size(), config.survivalLineInfo.size(),
                               config.bombLineInfo.size(), config.missionLineInfo.size()});
  // Row 0 needs id 2, so a longest list of 10 rows asks for ids 2 to 11.
  for (std::size_t row = 0; row < rows; ++row) ids.insert(static_cast<int>(row) + 2);
  for (int id : ids) {
    const SoundData* sound = DataManager::GetSoundDataById(id);
    ASSERT_NE(sound, nullptr) << id;
    EXPECT_FALSE(sound->Name.empty()) << id;
    EXPECT_TRUE(engine::Resources::IsValidPath(sound->FullPathName + "/" + sound->Name)) << id;
    EXPECT_GE(sound->CurMaxPlayingCount, 1) << id;
  }
  EXPECT_EQ(DataManager::GetSoundDataById(1)->IsLoop, 1);
}

TEST_F(ShippedTables, HoldEveryAnalyticsEvent) {
  std::vector<int> ids = {101, 102, 103, 104, 105, 106, 201, 501, 502, 503, 504, 701, 702};
  for (int id = 301; id <= 378; ++id) ids.push_back(id);
  for (int id = 601; id <= 614; ++id) ids.push_back(id);
  for (int id = 801; id <= 808; ++id) ids.push_back(id);
  for (int id : ids) {
    const FlurryData* event = DataManager::GetFlurryDataById(id);
    ASSERT_NE(event, nullptr) << id;
    EXPECT_FALSE(event->KEY.empty()) << id;
  }
  // Events sent with a value carry a place for it.
  for (int id : {201, 301, 351, 373, 501, 503, 701, 702, 803}) {
    // The ids here are all in the list above, whose assertion has already ended the test if a row
    // were missing.
    EXPECT_NE(DataManager::GetFlurryDataById(id)->VALUE.find("{0}"), std::string::npos) << id;
  }
}

TEST_F(ShippedTables, GunsRewardsAndUnlockStepsKeepTheirRules) {
  ASSERT_GE(DataManager::gunDataList.size(), 9u);
  // Filled in the loop below, where a failed insert reveals a duplicate id, and used again to
  // check that unlock steps name existing guns.
  std::set<std::string> gunIds;
  for (const GunData& gun : DataManager::gunDataList) {
    EXPECT_TRUE(gunIds.insert(gun.id).second) << gun.id;
    EXPECT_TRUE(engine::Resources::IsValidPath("SkinGun/" + gun.id)) << gun.id;
    EXPECT_FALSE(gun.icon_name.empty());
    EXPECT_FALSE(gun.icon_bg_name.empty());
  }
  EXPECT_TRUE(DataManager::BaseRewardValidCheck());
  ASSERT_FALSE(DataManager::gunUnlockDataList.empty());
  for (const GunUnlockData& step : DataManager::gunUnlockDataList) {
    EXPECT_GT(step.unlock_condition, 0) << step.id;
    EXPECT_TRUE(step.gun_id == kRandomGunId || gunIds.count(step.gun_id)) << step.gun_id;
    EXPECT_NE(step.gun_id, DataManager::gunDataList[0].id);  // the first gun is owned already
  }
  ASSERT_FALSE(DataManager::skinRewardDataList.empty());
  std::set<int> daily(config.skinDailyLockIdList.begin(), config.skinDailyLockIdList.end());
  for (const SkinRewardData& reward : DataManager::skinRewardDataList) {
    EXPECT_GT(reward.skin_id, 0);
    // A skin id must be above 0 and below the list's size: with 20 skin values, 1 to 19 pass.
    EXPECT_LT(reward.skin_id, static_cast<int>(config.skinValueList.size()));
    EXPECT_EQ(daily.count(reward.skin_id), 0u) << reward.skin_id;
  }
}

}  // namespace
}  // namespace ricochet
