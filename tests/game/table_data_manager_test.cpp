/*
 * Exercises the static table store and its lookups on small tables held in memory. The fixture
 * gives the reader a source that answers from a map of texts and counts each request, so a test
 * can swap or drop a text, load, and judge by the rows, counts and captured log what was read.
 * Store and source outlive a single test, so both are reset around each one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/data_manager.h"
#include "config/data_reader.h"
#include "engine/core/log.h"

namespace ricochet {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Serves table texts from memory; a name without text is a missing table.
class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::Clear();
    // The source captures the fixture itself, so TearDown has to replace it before the fixture is
    // gone.
    DataReader::SetTableSource([this](std::string_view name) -> std::optional<std::string> {
      // Counted before the lookup, so a request for a missing table counts too.
      ++reads[std::string(name)];
      auto it = files.find(std::string(name));
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
  }
  void TearDown() override {
    DataReader::UseResourceTables();
    DataManager::Clear();
  }

  // Guns, unlock steps and skin rewards stand out of id order and gunA occurs twice, so sorting,
  // kept file order and first-row lookup all show in the results.
  std::map<std::string, std::string> files{
      {"SoundData", "*,ID,Name\n*,1,menu\n*,202,click\n"},
      {"TipData", "*,ID,Title,Tips\n*,1,Aim,Bounce the bullet\n"},
      {"FlurryData", "*,ID,KEY,PARAM,VALUE\n*,302,rescue_start,level,{0}\n"},
      {"GunData", "*,id,icon_name,icon_bg_name\n*,gunB,b,bb\n*,gunA,a,aa\n*,gun10,t,tt\n*,gunA,second,x\n"},
      {"SkinRewardData", "*,id,skin_id\n*,s2,2\n*,s1,1\n"},
      {"BaseRewardData", "*,id,group_type,gold_amount,reward_amount\n*,a,Skin,50,8\n*,b,Gold,30,5\n*,c,Gold,90,4\n"},
      {"GunUnlockData", "*,id,unlock_condition,gun_id\n*,3,30,-1\n*,1,10,gunA\n*,2,20,-1\n"},
  };
  std::map<std::string, int> reads;
};

TEST_F(DataManagerTest, StartsEmptyAndLoadsEveryTableOnce) {
  EXPECT_FALSE(DataManager::DataInitFinishFlag());
  EXPECT_TRUE(DataManager::gunDataList.empty());
  DataManager::InitData();
  EXPECT_TRUE(DataManager::DataInitFinishFlag());
  EXPECT_EQ(DataManager::mSoundDataDic.size(), 2u);
  EXPECT_EQ(DataManager::mTipDataDic.size(), 1u);
  EXPECT_EQ(DataManager::mFlurryDataDic.size(), 1u);
  EXPECT_EQ(DataManager::skinRewardDataList.size(), 2u);
  EXPECT_EQ(DataManager::baseRewardDataList.size(), 3u);
  // Three rows replace two, so a size still at 2 shows that the new text was not parsed.
  files["SoundData"] = "*,ID\n*,1\n*,2\n*,3\n";
  DataManager::InitData();  // already loaded: nothing is read again
  EXPECT_EQ(DataManager::mSoundDataDic.size(), 2u);
  EXPECT_EQ(reads["SoundData"], 1);
}

TEST_F(DataManagerTest, GunsSortByIdTextAndUnlockStepsById) {
  DataManager::InitData();
  std::vector<std::string> guns;
  for (const GunData& gun : DataManager::gunDataList) guns.push_back(gun.id);
  // Ids compare as text: gun10 precedes gunA because the character 1 sorts before A. Both gunA
  // rows stay in the list.
  EXPECT_EQ(guns, (std::vector<std::string>{"gun10", "gunA", "gunA", "gunB"}));
  std::vector<int> steps;
  for (const GunUnlockData& step : DataManager::gunUnlockDataList) steps.push_back(step.id);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  // Lists keep file order where they are not sorted.
  EXPECT_EQ(DataManager::skinRewardDataList[0].id, "s2");
}

// Two rows share gunA, with icons a and second; the one earlier in the file must win even though
// loading sorts the list.
TEST_F(DataManagerTest, GunLookupFindsTheFirstRowOfAnId) {
  DataManager::InitData();
  const GunData* gun = DataManager::GetGunDataByID("gunA");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->icon_name, "a");
  EXPECT_EQ(gun->ToString(), "gunA - a - aa");
  EXPECT_EQ(DataManager::GetGunDataByID("gunZ"), nullptr);
}

TEST_F(DataManagerTest, LookupsByIdLogMissingRows) {
  DataManager::InitData();
  ASSERT_NE(DataManager::GetSoundDataById(202), nullptr);
  EXPECT_EQ(DataManager::GetSoundDataById(202)->Name, "click");
  EXPECT_EQ(DataManager::GetTipDataById(1)->Title, "Aim");
  EXPECT_EQ(DataManager::GetFlurryDataById(302)->KEY, "rescue_start");
  LogCapture log;
  EXPECT_EQ(DataManager::GetFlurryDataById(999), nullptr);
  EXPECT_EQ(DataManager::GetSoundDataById(5), nullptr);
  EXPECT_TRUE(log.Contains("No Data :: FlurryData :: 999"));
  EXPECT_TRUE(log.Contains("No Data :: SoundData :: 5"));
}

// An empty dictionary counts as not loaded: InitData makes the first read and finds only a header,
// and the lookup of 601 makes the second and finds the row.
TEST_F(DataManagerTest, EmptyKeyedTableIsReadAgainOnLookup) {
  files["FlurryData"] = "*,ID,KEY\n";
  DataManager::InitData();
  EXPECT_TRUE(DataManager::mFlurryDataDic.empty());
  files["FlurryData"] = "*,ID,KEY\n*,601,video_request\n";
  const FlurryData* row = DataManager::GetFlurryDataById(601);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->KEY, "video_request");
  EXPECT_EQ(reads["FlurryData"], 2);
  DataManager::GetFlurryDataById(601);  // loaded now: no further reading
  EXPECT_EQ(reads["FlurryData"], 2);
}

TEST_F(DataManagerTest, MissingTableIsLoggedAndEmpty) {
  files.erase("TipData");
  LogCapture log;
  DataManager::InitData();
  EXPECT_TRUE(DataManager::mTipDataDic.empty());
  EXPECT_TRUE(log.Contains("Data/TipData: table not found"));
  EXPECT_EQ(DataManager::mSoundDataDic.size(), 2u);
}

// The Skin rows' reward_amount has to come to 8 and the Gold rows' to 9, here 5 + 4. Without row c
// Gold is left at 5; without any rows both checks fail and both messages are logged.
TEST_F(DataManagerTest, GoldRewardCheck) {
  struct Case {
    const char* table;
    bool skinMismatch;
    bool goldMismatch;
  };
  const Case cases[] = {
      {"*,a,Skin,50,8\n*,b,Gold,30,5\n*,c,Gold,90,4\n", false, false},
      {"*,a,Skin,50,7\n*,b,Gold,30,5\n*,c,Gold,90,4\n", true, false},
      {"*,a,Skin,50,8\n*,b,Gold,30,5\n", false, true},
      {"", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // Without this InitData would find the tables loaded, and later cases would test the first
    // one's rows.
    DataManager::Clear();
    files["BaseRewardData"] = std::string("*,id,group_type,gold_amount,reward_amount\n") + c.table;
    DataManager::InitData();
    LogCapture log;
    EXPECT_EQ(DataManager::BaseRewardValidCheck(), !c.skinMismatch && !c.goldMismatch);
    EXPECT_EQ(log.Contains("BaseRewardData::Skin Reward count isn't match 8"), c.skinMismatch);
    EXPECT_EQ(log.Contains("BaseRewardData::Gold Reward count isn't match 9"), c.goldMismatch);
  }
}

TEST_F(DataManagerTest, RecordTexts) {
  DataManager::InitData();
  EXPECT_EQ(DataManager::baseRewardDataList[0].ToString(), "ID:a Gold_Amount:50");
  EXPECT_EQ(DataManager::skinRewardDataList[0].ToString(), "ID:s2 Skin_ID:2");
}

}  // namespace
}  // namespace ricochet
