#pragma once
// The player's progress in memory: gold, keys, levels and stars per mode, character and
// gun skins, gun-unlock progress, the sound switch and the new-player flag. Every change
// that must outlast the run is written to the preference store at once; the level and
// star lists go by SaveLevelData.
#include <array>
#include <functional>
#include <map>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_item_data.h"
#include "config/gun_data.h"
#include "config/gun_unlock_data.h"
#include "defs/game_types.h"
#include "util/listener_list.h"

namespace ricochet {

class PlayerData {
 public:
  static constexpr int kModeCount = static_cast<int>(GAME_TYPE::COUNT);

  // The settings object and the gun and gun-unlock tables, all loaded before Init and
  // alive for the whole run.
  PlayerData(const ConfigItemData& config, std::span<const GunData> gunTable, std::span<const GunUnlockData> gunUnlockTable);

  // Loads everything from the store, then classifies the device.
  void Init();
  // Level editing runs without player data: Init does nothing.
  bool isEditorMode = false;

  // ---- properties ----
  int gold() const { return mgold; }
  // Tells every gold listener (previous, new) first, then stores and writes "Gold".
  void SetGold(int value);
  int key() const { return mKey; }
  void SetKey(int value);
  int gunTotalProgress() const { return mGunTotalProgress; }
  void SetGunTotalProgress(int value);
  // Read from the store every time: other screens write the marker too.
  bool ShowNewSkinHint();
  void SetShowNewSkinHint(bool value);

  // ---- operations ----
  void FirstTimeDevicePause();
  void SetSound(bool enable);
  void SaveLevelData(GAME_TYPE gameType);
  void SetSkinData(int id);
  void SaveSkinData();
  void SetUseSkin(int id);
  void SetGunSkinData(const std::string& id);
  void SaveGunSkinData();
  void SetUseGunSkin(const std::string& id);
  int GetCurLevel(GAME_TYPE type) const { return playerLevel[Index(type)]; }
  int GetPreviousLevel(GAME_TYPE type) const { return playerPreviousLevel[Index(type)]; }
  int GetAllScores(GAME_TYPE type) const { return allScores[Index(type)]; }
  int GetAllScores() const;
  void UpdateAllScores(GAME_TYPE type);
  bool IsHaveSkin() const { return !remainSkinList.empty(); }
  bool IsHaveGunSkin() const { return !remainGunList.empty(); }
  // The gun skin to earn next; check IsHaveGunSkin first ("" when none is left).
  std::string GetNewGunSkin();
  // True when the current gun-unlock step was completed (at most one per call).
  bool AddGunProgress(int amount);
  // Marks and reports the modes the daily bonus has unlocked after `bonusDaysTaken` days
  // (once per mode).
  void ReportDailyModeUnlocks(int bonusDaysTaken);
  // Whether `mode` is open to the player: by all stars, or by daily-bonus days for the
  // modes the bonus unlocks. CLASSIC and a mode without a condition are always open.
  bool IsModeUnlocked(GAME_TYPE mode, int bonusDaysTaken) const;

  // ---- state, in the order the game knows it ----
  int mgold = 0;
  int mKey = 0;
  int mGunTotalProgress = 0;
  std::string currentRandomGunID;
  int currentGunProgress = 0;
  GunUnlockData currentGunUnlockData;
  std::vector<int> playerLevel;
  std::vector<int> playerPreviousLevel;
  std::map<GAME_TYPE, std::vector<int>> playerScoresDic;
  std::array<int, kModeCount> allScores{};
  std::vector<bool> skinData;
  int useSkin = 0;
  std::vector<int> remainSkinList;
  std::vector<std::string> remainGunList;
  std::map<std::string, bool> gunSkinData;
  std::string usedGunSkin;
  ListenerList<int, int> OnGoldChangeEvent;
  bool isSoundEnable = true;
  bool isNewPlayer = true;
  bool showNewSkinHint = false;

  // The row of the gun-unlock table that is current.
  int currentGunUnlockIndex = 0;

  // ---- connections made by the systems that arrive later ----
  // Music and effects on or off (the sound manager) and the UI toolkit's own sounds.
  std::function<void(bool enable)> onSoundSwitch;
  // A mode newly unlocked by stars, for the game flow to announce (the last one wins).
  std::function<void(GAME_TYPE mode)> onNewModeUnlock;
  // Random draws of a new gun target; seeded from the system unless a test sets it.
  std::mt19937 random{std::random_device{}()};

  // Number lists: "3_2_0" and back. Pieces that are not numbers are left out and logged
  // under `key`.
  static std::string JoinNumbers(std::span<const int> numbers);
  static std::vector<int> ParseNumbers(std::string_view text, std::string_view key);
  // "{0}_Unlock" with the mode's analytics name.
  static std::string UnlockMarkerKey(GAME_TYPE mode);

 private:
  static size_t Index(GAME_TYPE type) { return static_cast<size_t>(type); }
  std::vector<int> ReadModeList(std::string_view key) const;
  void PlaceGunUnlockStep();
  void ReportModeUnlocks();
  void MarkModeUnlocked(GAME_TYPE mode);
  std::string FirstGunId() const;

  const ConfigItemData& config_;
  std::span<const GunData> gunTable_;
  std::span<const GunUnlockData> gunUnlockTable_;
};

}  // namespace ricochet
