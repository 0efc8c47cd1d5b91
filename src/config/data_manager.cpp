/*
 * Loads the configuration tables into static containers and answers lookups by id. Sounds, tips
 * and events sit in maps that reload on demand when empty; the other tables are plain lists filled
 * only by InitData. Lookups return pointers into these containers, so Clear, or an InitData that
 * really loads, leaves earlier pointers dangling.
 */
#include "config/data_manager.h"

#include <algorithm>

#include "config/data_reader.h"
#include "engine/core/log.h"

namespace ricochet {
namespace {

// Works even before InitData because an empty table is loaded here. A table that yields no records
// is read again on each lookup.
template <typename T>
const T* Lookup(std::map<int, T>& table, std::string_view fileName, int id) {
  if (table.empty()) table = DataReader::LoadTable<int, T>(fileName, "ID");
  return DataReader::GetTableRow(table, id);
}

}  // namespace

void DataManager::InitData() {
  if (initFlag) return;
  initDoneFlag = false;
  initFlag = true;
  mSoundDataDic.clear();
  mTipDataDic.clear();
  mFlurryDataDic.clear();
  initDoneFlag = true;

  mSoundDataDic = DataReader::LoadTable<int, SoundData>("SoundData", "ID");
  mTipDataDic = DataReader::LoadTable<int, TipData>("TipData", "ID");
  mFlurryDataDic = DataReader::LoadTable<int, FlurryData>("FlurryData", "ID");

  gunDataList = DataReader::LoadImportData<GunData>("GunData");
  // Ids compare as text, so "10" comes before "2". Equal ids keep file order, which decides the
  // row GetGunDataByID finds.
  std::stable_sort(gunDataList.begin(), gunDataList.end(), [](const GunData& a, const GunData& b) { return a.id < b.id; });

  skinRewardDataList = DataReader::LoadImportData<SkinRewardData>("SkinRewardData");
  baseRewardDataList = DataReader::LoadImportData<BaseRewardData>("BaseRewardData");

  gunUnlockDataList = DataReader::LoadImportData<GunUnlockData>("GunUnlockData");
  // These ids are numbers, so step 2 comes before step 10.
  std::stable_sort(gunUnlockDataList.begin(), gunUnlockDataList.end(),
                   [](const GunUnlockData& a, const GunUnlockData& b) { return a.id < b.id; });
}

const SoundData* DataManager::GetSoundDataById(int id) { return Lookup(mSoundDataDic, "SoundData", id); }

const TipData* DataManager::GetTipDataById(int id) { return Lookup(mTipDataDic, "TipData", id); }

const FlurryData* DataManager::GetFlurryDataById(int id) { return Lookup(mFlurryDataDic, "FlurryData", id); }

const GunData* DataManager::GetGunDataByID(std::string_view id) {
  auto it = std::find_if(gunDataList.begin(), gunDataList.end(), [&](const GunData& gun) { return gun.id == id; });
  return it == gunDataList.end() ? nullptr : &*it;
}

// Sums chests per group: Skin rows of 3 and 5 chests give the required 8. Both sums are tested
// before returning, so one call can log two errors; an empty list fails both.
bool DataManager::BaseRewardValidCheck() {
  int skinChests = 0;
  int goldChests = 0;
  for (const BaseRewardData& row : baseRewardDataList) {
    (row.group_type == BaseRewardData::GroupType::Skin ? skinChests : goldChests) += row.reward_amount;
  }
  bool valid = true;
  if (skinChests != 8) {
    engine::Log::Error("BaseRewardData::Skin Reward count isn't match 8");
    valid = false;
  }
  if (goldChests != 9) {
    engine::Log::Error("BaseRewardData::Gold Reward count isn't match 9");
    valid = false;
  }
  return valid;
}

void DataManager::Clear() {
  // Lets the next InitData load again instead of returning early.
  initFlag = false;
  initDoneFlag = false;
  mSoundDataDic.clear();
  mTipDataDic.clear();
  mFlurryDataDic.clear();
  gunDataList.clear();
  skinRewardDataList.clear();
  baseRewardDataList.clear();
  gunUnlockDataList.clear();
}

}  // namespace ricochet
