#pragma once
// The game's configuration tables, loaded once at start-up and never changed: sounds,
// tips and analytics events by id; gun skins, chest rewards and gun-unlock steps as
// lists.
#include <map>
#include <string_view>
#include <vector>

#include "config/base_reward_data.h"
#include "config/flurry_data.h"
#include "config/gun_data.h"
#include "config/gun_unlock_data.h"
#include "config/skin_reward_data.h"
#include "config/sound_data.h"
#include "config/tip_data.h"

namespace ricochet {

class DataManager {
 public:
  // Loads every table; later calls do nothing.
  static void InitData();
  static bool DataInitFinishFlag() { return initDoneFlag; }

  // The row of an id, or nothing (logged). A table that loaded empty is read again first.
  static const SoundData* GetSoundDataById(int id);
  static const TipData* GetTipDataById(int id);
  static const FlurryData* GetFlurryDataById(int id);
  // The first gun with that id, or nothing.
  static const GunData* GetGunDataByID(std::string_view id);

  // Checks that the chest gold amounts cover 8 chests beside a skin and 9 without one.
  // True when both sums match; each mismatch is logged.
  static bool BaseRewardValidCheck();

  // Back to the state at program start: nothing loaded, every table empty.
  static void Clear();

  static inline bool initFlag = false;
  static inline bool initDoneFlag = false;
  static inline std::map<int, SoundData> mSoundDataDic;
  static inline std::map<int, TipData> mTipDataDic;
  static inline std::map<int, FlurryData> mFlurryDataDic;
  static inline std::vector<GunData> gunDataList;                // ordered by id text
  static inline std::vector<SkinRewardData> skinRewardDataList;  // file order
  static inline std::vector<BaseRewardData> baseRewardDataList;  // file order
  static inline std::vector<GunUnlockData> gunUnlockDataList;    // ordered by id
};

}  // namespace ricochet
