/*
 * Keeps the player's progress in memory and in the preference store. Init loads it and derives
 * what is not stored: star totals per mode, the skins and guns still to win, and the place in the
 * gun unlock steps. Setters for gold, keys and skins then change field and store together, while
 * levels and stars are written by SaveLevelData, which refreshes the totals before testing for
 * newly unlocked modes.
 */
#include "progress/player_data.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "device/device_info.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "platform/flurry_constants.h"
#include "platform/platform.h"
#include "util/time_tools.h"

namespace ricochet {
namespace {

using engine::PlayerPrefs;

constexpr std::string_view kDefaultModeList = "1_1_1_1_1";
constexpr int kSkinObtainedEvent = 701;
constexpr int kSkinUsedEvent = 702;
constexpr int kMaxUnlockDays = 50;

std::string ModeKey(GAME_TYPE mode) { return std::to_string(static_cast<int>(mode)); }

std::string GunKey(std::string_view id) { return "GunSkinData::" + std::string(id); }

// Stored text as it goes into a log line: at most 40 characters, marked when cut.
std::string Clipped(std::string_view text) {
  constexpr size_t kMax = 40;
  return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

}  // namespace

PlayerData::PlayerData(const ConfigItemData& config, std::span<const GunData> gunTable, std::span<const GunUnlockData> gunUnlockTable)
    : playerLevel(kModeCount, 1), playerPreviousLevel(kModeCount, 1), config_(config), gunTable_(gunTable), gunUnlockTable_(gunUnlockTable) {}

// The inverse of ParseNumbers: 3, 12, 7 becomes "3_12_7", and an empty list gives empty text,
// which parses back to an empty list.
std::string PlayerData::JoinNumbers(std::span<const int> numbers) {
  std::string text;
  text.reserve(numbers.size() * 3);
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += '_';
    text += std::to_string(numbers[i]);
  }
  return text;
}

// Splits at underscores and keeps the pieces that are whole integers. "3__x5_7" gives 3 and 7 with
// two bad pieces, the empty one being the first. No gap is left for a bad piece, so later numbers
// move forward in the list.
std::vector<int> PlayerData::ParseNumbers(std::string_view text, std::string_view key) {
  std::vector<int> numbers;
  if (text.empty()) return numbers;
  size_t badPieces = 0;
  std::string_view firstBad;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('_', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    int value = 0;
    auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character that does not fit, so the end must be checked too,
    // or "5a" would pass as 5.
    if (error == std::errc() && rest == piece.data() + piece.size()) {
      numbers.push_back(value);
    } else if (badPieces++ == 0) {
      firstBad = piece;
    }
    start = end + 1;
  }
  if (badPieces > 0) {
    // One line per key, however long the value and however many bad pieces it holds.
    const engine::PreferenceStore& store = PlayerPrefs::Store();
    engine::Log::Error("Preference store {}: key \"{}\" holds \"{}\" ({} characters), in which {} piece(s) are not numbers, the first \"{}\"; "
                       "they are left out",
                       store.InMemory() ? std::string("(memory)") : store.File().string(), Clipped(key), Clipped(text), text.size(), badPieces,
                       Clipped(firstBad));
  }
  return numbers;
}

// Only the presence of this entry matters; it keeps a mode's unlock from being reported twice.
std::string PlayerData::UnlockMarkerKey(GAME_TYPE mode) {
  return std::string(Constant::Flurry::gameModeName[Index(mode)]) + "_Unlock";
}

std::vector<int> PlayerData::ReadModeList(std::string_view key) const {
  std::vector<int> list = ParseNumbers(PlayerPrefs::GetString(key, kDefaultModeList), key);
  // One entry per mode: a short list is filled up with level 1, extra entries are dropped.
  if (list.size() != static_cast<size_t>(kModeCount)) {
    if (list.size() > static_cast<size_t>(kModeCount))
      engine::Log::Warning("Preference store: \"{}\" holds more than {} modes; the extra entries are dropped", key, kModeCount);
    list.resize(kModeCount, 1);
  }
  return list;
}

// In editor mode nothing is loaded and the fields keep their values. Order matters: the star lists
// come before UpdateAllScores, the gun progress before PlaceGunUnlockStep, and skinData before the
// list of skins still to win.
void PlayerData::Init() {
  if (isEditorMode) return;
  allScores.fill(0);
  playerLevel = ReadModeList("Level");
  playerPreviousLevel = ReadModeList("PreviousLevel");
  for (int mode = 0; mode < kModeCount; ++mode) {
    const std::string key = std::to_string(mode);
    playerScoresDic[static_cast<GAME_TYPE>(mode)] = ParseNumbers(PlayerPrefs::GetString(key, "0"), key);
  }
  mgold = PlayerPrefs::GetInt("Gold", 0);
  mKey = PlayerPrefs::GetInt("Key", 0);
  currentRandomGunID = PlayerPrefs::GetString("CurrentRandomGunID", "");
  mGunTotalProgress = PlayerPrefs::GetInt("GunProgress", 0);
  PlaceGunUnlockStep();
  for (int mode = 0; mode < kModeCount; ++mode) UpdateAllScores(static_cast<GAME_TYPE>(mode));

  const size_t skinCount = config_.skinValueList.size();
  skinData.assign(skinCount, false);
  const std::string storedSkins = PlayerPrefs::GetString("SkinData", "0");
  size_t unknownSkins = 0;
  int firstUnknown = 0;
  for (int index : ParseNumbers(storedSkins, "SkinData")) {
    if (index >= 0 && static_cast<size_t>(index) < skinCount) {
      skinData[static_cast<size_t>(index)] = true;
    } else if (unknownSkins++ == 0) {
      firstUnknown = index;
    }
  }
  if (unknownSkins > 0)
    engine::Log::Warning("Preference store: \"SkinData\" owns skin {}{}, but only {} skins exist; ignored", firstUnknown,
                         unknownSkins > 1 ? fmt::format(" and {} more", unknownSkins - 1) : std::string(), skinCount);
  remainSkinList.clear();
  for (size_t i = 0; i < skinCount; ++i) {
    if (!skinData[i]) remainSkinList.push_back(static_cast<int>(i));
  }
  // Skins in skinDailyLockIdList leave the list that KeyRewardController checks, so no chest
  // offers them.
  for (int dailyOnly : config_.skinDailyLockIdList) std::erase(remainSkinList, dailyOnly);

  gunSkinData.clear();
  remainGunList.clear();
  for (size_t i = 0; i < gunTable_.size(); ++i) {
    const std::string& id = gunTable_[i].id;
    // Only a gun with no stored entry takes the default, which makes the first table row owned.
    const bool owned = PlayerPrefs::GetInt(GunKey(id), i == 0 ? 1 : 0) == 1;
    gunSkinData[id] = owned;
    if (!owned) remainGunList.push_back(id);
  }

  usedGunSkin = PlayerPrefs::GetString("UseGunSkin", FirstGunId());
  useSkin = PlayerPrefs::GetInt("UseSkin", 0);
  isSoundEnable = PlayerPrefs::GetInt("Sound", 1) == 1;
  // The stored value is reversed: 0 or nothing means new, 1 means not new. Install_Day is written
  // at every Init until FirstTimeDevicePause has stored the 1.
  isNewPlayer = PlayerPrefs::GetInt("IsNewPlayer", 0) == 0;
  if (isNewPlayer) PlayerPrefs::SetInt("Install_Day", TimeTools::GetCurDay());
  engine::Log::Info("isNewPlayer:{}", isNewPlayer ? "True" : "False");
  DeviceInfo::Initialize();
}

// Finds the step from the total by paying off each step's cost in turn. With costs 100, 200 and
// 300, a total of 250 lands on row 1 with 150 points; 750 leaves 450 for the last row, where 450 %
// 300 gives 150.
void PlayerData::PlaceGunUnlockStep() {
  if (gunUnlockTable_.empty()) {
    engine::Log::Error("GunUnlockData has no rows: gun progress cannot advance");
    currentGunUnlockData = {};
    currentGunUnlockIndex = 0;
    currentGunProgress = mGunTotalProgress;
    return;
  }
  int points = mGunTotalProgress;
  const int last = static_cast<int>(gunUnlockTable_.size()) - 1;
  for (int row = 0; row < last; ++row) {
    const int cost = gunUnlockTable_[static_cast<size_t>(row)].unlock_condition;
    // A total that exactly meets the cost moves on: 100 points against 100 gives the next row with
    // 0.
    if (points - cost < 0) {
      currentGunUnlockIndex = row;
      currentGunUnlockData = gunUnlockTable_[static_cast<size_t>(row)];
      currentGunProgress = points;
      return;
    }
    points -= cost;
  }
  currentGunUnlockIndex = last;
  currentGunUnlockData = gunUnlockTable_[static_cast<size_t>(last)];
  // The last step repeats; a step of no cost would never hold any points.
  currentGunProgress = currentGunUnlockData.unlock_condition > 0 ? points % currentGunUnlockData.unlock_condition : 0;
}

std::string PlayerData::FirstGunId() const { return gunTable_.empty() ? std::string() : gunTable_.front().id; }

void PlayerData::SetGold(int value) {
  // Listeners run while mgold still holds the old amount, so they must use the two values passed
  // in. A SetGold made inside a listener would be overwritten by the next line.
  OnGoldChangeEvent.Invoke(mgold, value);
  mgold = value;
  PlayerPrefs::SetInt("Gold", mgold);
}

void PlayerData::SetKey(int value) {
  mKey = value;
  PlayerPrefs::SetInt("Key", mKey);
}

void PlayerData::SetGunTotalProgress(int value) {
  mGunTotalProgress = value;
  PlayerPrefs::SetInt("GunProgress", mGunTotalProgress);
}

bool PlayerData::ShowNewSkinHint() {
  showNewSkinHint = PlayerPrefs::GetInt("ShowNewSkinHint", 0) == 1;
  return showNewSkinHint;
}

void PlayerData::SetShowNewSkinHint(bool value) {
  showNewSkinHint = value;
  PlayerPrefs::SetInt("ShowNewSkinHint", value ? 1 : 0);
}

// isNewPlayer stays true for the rest of the session; the stored 1 takes effect at the next Init.
void PlayerData::FirstTimeDevicePause() {
  if (isNewPlayer) PlayerPrefs::SetInt("IsNewPlayer", 1);
}

void PlayerData::SetSound(bool enable) {
  isSoundEnable = enable;
  PlayerPrefs::SetInt("Sound", enable ? 1 : 0);
  if (onSoundSwitch) onSoundSwitch(enable);
}

// Writes the stars of one mode only, so a change to another mode's stars needs its own call. The
// totals are refreshed before ReportModeUnlocks, which compares them with the unlock conditions.
void PlayerData::SaveLevelData(GAME_TYPE gameType) {
  PlayerPrefs::SetString("Level", JoinNumbers(playerLevel));
  PlayerPrefs::SetString("PreviousLevel", JoinNumbers(playerPreviousLevel));
  PlayerPrefs::SetString(ModeKey(gameType), JoinNumbers(playerScoresDic[gameType]));
  for (int mode = 0; mode < kModeCount; ++mode) UpdateAllScores(static_cast<GAME_TYPE>(mode));
  PlayerPrefs::Save();
  ReportModeUnlocks();
}

// Announces modes opened by stars, starting at index 1; those with dailyUnlock set are left to
// ReportDailyModeUnlocks. The bound by kModeCount keeps extra config rows from indexing past the
// modes.
void PlayerData::ReportModeUnlocks() {
  const int stars = GetAllScores();
  const int conditions = std::min(static_cast<int>(config_.gameModeUnlockConfigs.size()), kModeCount);
  for (int index = 1; index < conditions; ++index) {
    const GAME_TYPE mode = static_cast<GAME_TYPE>(index);
    const GameModeUnlockCondition& condition = config_.gameModeUnlockConfigs[static_cast<size_t>(index)];
    if (PlayerPrefs::HasKey(UnlockMarkerKey(mode)) || condition.dailyUnlock || stars < condition.unlockValue) continue;
    // Marked before the callback, so a callback that saves level data again does not announce this
    // mode twice.
    MarkModeUnlocked(mode);
    if (onNewModeUnlock) onNewModeUnlock(mode);
  }
}

// Works as ReportModeUnlocks does but compares bonus days taken, and does not call
// onNewModeUnlock.
void PlayerData::ReportDailyModeUnlocks(int bonusDaysTaken) {
  const int conditions = std::min(static_cast<int>(config_.gameModeUnlockConfigs.size()), kModeCount);
  for (int index = 1; index < conditions; ++index) {
    const GAME_TYPE mode = static_cast<GAME_TYPE>(index);
    const GameModeUnlockCondition& condition = config_.gameModeUnlockConfigs[static_cast<size_t>(index)];
    if (PlayerPrefs::HasKey(UnlockMarkerKey(mode)) || !condition.dailyUnlock || bonusDaysTaken < condition.unlockValue) {
      continue;
    }
    MarkModeUnlocked(mode);
  }
}

// Works from the current counts, not the stored marker, so a mode can be open before its unlock is
// reported. With unlockValue 30, 29 stars keep it shut and 30 open it. A mode without a config row
// is open.
bool PlayerData::IsModeUnlocked(GAME_TYPE mode, int bonusDaysTaken) const {
  const size_t index = Index(mode);
  if (mode == GAME_TYPE::CLASSIC || index >= config_.gameModeUnlockConfigs.size()) return true;
  const GameModeUnlockCondition& condition = config_.gameModeUnlockConfigs[index];
  return (condition.dailyUnlock ? bonusDaysTaken : GetAllScores()) >= condition.unlockValue;
}

void PlayerData::MarkModeUnlocked(GAME_TYPE mode) {
  PlayerPrefs::SetInt(UnlockMarkerKey(mode), 0);
  Platform::flurryLogEventMap(Constant::Flurry::flurryID_GameModeUnlockCount[Index(mode)]);
  // Clamping bounds the reported number: a clock set back before Install_Day gives 0, and 70 days
  // give 50.
  const int days = std::clamp(TimeTools::GetCurDay() - PlayerPrefs::GetInt("Install_Day", 0), 0, kMaxUnlockDays);
  Platform::flurryLogEventMap(Constant::Flurry::flurryID_GameModeUnlockDate[Index(mode)], std::to_string(days));
}

void PlayerData::SetSkinData(int id) {
  if (id < 0 || static_cast<size_t>(id) >= skinData.size()) {
    engine::Log::Error("No skin {} to own: only {} skins exist", id, skinData.size());
    return;
  }
  skinData[static_cast<size_t>(id)] = true;
  std::erase(remainSkinList, id);
  SaveSkinData();
  Platform::flurryLogEventMap(kSkinObtainedEvent, std::to_string(id));
}

void PlayerData::SaveSkinData() {
  std::vector<int> owned;
  for (size_t i = 0; i < skinData.size(); ++i) {
    if (skinData[i]) owned.push_back(static_cast<int>(i));
  }
  PlayerPrefs::SetString("SkinData", JoinNumbers(owned));
}

void PlayerData::SetUseSkin(int id) {
  useSkin = id;
  PlayerPrefs::SetInt("UseSkin", id);
  Platform::flurryLogEventMap(kSkinUsedEvent, std::to_string(id));
}

// Ids absent from gunSkinData are ignored. Character skins and guns share the same event, told
// apart by the "gun_" prefix.
void PlayerData::SetGunSkinData(const std::string& id) {
  auto found = gunSkinData.find(id);
  if (found == gunSkinData.end()) return;
  found->second = true;
  SaveGunSkinData();
  std::erase(remainGunList, id);
  Platform::flurryLogEventMap(kSkinObtainedEvent, "gun_" + id);
}

void PlayerData::SaveGunSkinData() {
  for (const auto& [id, owned] : gunSkinData) PlayerPrefs::SetInt(GunKey(id), owned ? 1 : 0);
  usedGunSkin = PlayerPrefs::GetString("UseGunSkin", FirstGunId());
}

void PlayerData::SetUseGunSkin(const std::string& id) {
  usedGunSkin = id;
  PlayerPrefs::SetString("UseGunSkin", id);
  Platform::flurryLogEventMap(kSkinUsedEvent, "gun_" + id);
}

int PlayerData::GetAllScores() const { return std::accumulate(allScores.begin(), allScores.end(), 0); }

// Totals are cached per mode, so a change in playerScoresDic shows in GetAllScores only after this
// runs.
void PlayerData::UpdateAllScores(GAME_TYPE type) {
  const std::vector<int>& stars = playerScoresDic[type];
  allScores[Index(type)] = std::accumulate(stars.begin(), stars.end(), 0);
}

// Keeps offering the same gun, also after a restart, until it is owned; then one of the remaining
// guns is drawn and stored. With no gun on offer and none left to win, the result is an empty
// string.
std::string PlayerData::GetNewGunSkin() {
  if (!currentRandomGunID.empty()) {
    auto found = gunSkinData.find(currentRandomGunID);
    if (found != gunSkinData.end() && found->second) {
      currentRandomGunID.clear();
      PlayerPrefs::SetString("CurrentRandomGunID", "");
    }
  }
  if (!currentRandomGunID.empty()) return currentRandomGunID;
  if (remainGunList.empty()) return {};
  std::uniform_int_distribution<size_t> pick(0, remainGunList.size() - 1);
  currentRandomGunID = remainGunList[pick(random)];
  PlayerPrefs::SetString("CurrentRandomGunID", currentRandomGunID);
  return currentRandomGunID;
}

// Completes at most one step per call and carries the rest over: 90 points plus 30 against a cost
// of 100 returns true with 20 towards the next step. On the last row the min keeps the index
// there, so that step repeats. The total is stored too, since Init works the step out from it.
bool PlayerData::AddGunProgress(int amount) {
  SetGunTotalProgress(mGunTotalProgress + amount);
  currentGunProgress += amount;
  // Without steps there is nothing to complete.
  if (gunUnlockTable_.empty()) return false;
  if (currentGunProgress < currentGunUnlockData.unlock_condition) return false;
  currentGunProgress -= currentGunUnlockData.unlock_condition;
  currentGunUnlockIndex = std::min(currentGunUnlockIndex + 1, static_cast<int>(gunUnlockTable_.size()) - 1);
  currentGunUnlockData = gunUnlockTable_[static_cast<size_t>(currentGunUnlockIndex)];
  return true;
}

}  // namespace ricochet
