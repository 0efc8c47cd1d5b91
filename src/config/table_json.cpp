/*
 * Gathers the tables held by DataManager into one JSON object, each table as an array of rows.
 */
#include "config/table_json.h"

#include "config/data_manager.h"

namespace ricochet {

// Every inner list is a string and a value, so the braces make an object; ordered_json keeps the
// tables in this order.
nlohmann::ordered_json LoadedTablesToJson() {
  return {
      {"SoundData", TableToJson(DataManager::mSoundDataDic)},
      {"TipData", TableToJson(DataManager::mTipDataDic)},
      {"FlurryData", TableToJson(DataManager::mFlurryDataDic)},
      {"GunData", TableToJson(DataManager::gunDataList)},
      {"SkinRewardData", TableToJson(DataManager::skinRewardDataList)},
      {"BaseRewardData", TableToJson(DataManager::baseRewardDataList)},
      {"GunUnlockData", TableToJson(DataManager::gunUnlockDataList)},
  };
}

}  // namespace ricochet
