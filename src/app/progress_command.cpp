/*
 * Prints a player's saved progress without starting the game. RunProgress installs a preference
 * store, loads the settings and builds PlayerData on top of them; ProgressToJson then gathers
 * everything into one JSON object. The text form is made from that same object, so both outputs
 * show the same values. The preferences are global state: the store must be in place before the
 * player data is read, and stay open until the JSON is complete.
 */
#include "app/progress_command.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "config/data_manager.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/preference_store.h"
#include "platform/platform.h"
#include "progress/player_data.h"
#include "progress/progress_services.h"

namespace ricochet {
namespace {

// Indexed by the number of a GAME_TYPE, so the order must follow that enum. It is also the order
// in which the modes are printed.
constexpr std::array<const char*, PlayerData::kModeCount> kModeNames = {"classic", "boom", "rescue", "survival", "mission"};

// The tutorial numbers the levels can show, each once.
std::set<int> TutorialNumbers(const ConfigItemData& config) {
  std::set<int> numbers;
  for (const auto& [level, tutorial] : config.tutorialDic()) numbers.insert(tutorial);
  return numbers;
}

nlohmann::ordered_json ProgressToJson(const PlayerData& data, const ConfigItemData& config) {
  nlohmann::ordered_json out;
  out["gold"] = data.gold();
  out["keys"] = data.key();
  nlohmann::ordered_json modes = nlohmann::ordered_json::object();
  for (int mode = 0; mode < PlayerData::kModeCount; ++mode) {
    const GAME_TYPE type = static_cast<GAME_TYPE>(mode);
    // A mode without an entry gets an empty star list, so every mode has the same fields in the
    // output.
    auto stars = data.playerScoresDic.find(type);
    modes[kModeNames[static_cast<size_t>(mode)]] = {
        {"reached", data.GetCurLevel(type)},
        {"stars", stars != data.playerScoresDic.end() ? stars->second : std::vector<int>{}},
    };
  }
  out["modes"] = std::move(modes);

  nlohmann::ordered_json ownedSkins = nlohmann::ordered_json::array();
  for (size_t i = 0; i < data.skinData.size(); ++i) {
    // Skins are reported by their index in skinData: flags of true, false, true give [0, 2].
    if (data.skinData[i]) ownedSkins.push_back(i);
  }
  out["skins"] = {{"owned", std::move(ownedSkins)}, {"inUse", data.useSkin}};

  // In the gun table's order, the order the shop shows them.
  nlohmann::ordered_json ownedGuns = nlohmann::ordered_json::array();
  for (const GunData& gun : DataManager::gunDataList) {
    auto owned = data.gunSkinData.find(gun.id);
    // An entry may exist and still be false, so both being listed and being set are needed to
    // count as owned.
    if (owned != data.gunSkinData.end() && owned->second) ownedGuns.push_back(gun.id);
  }
  out["guns"] = {{"owned", std::move(ownedGuns)}, {"inUse", data.usedGunSkin}};

  const int bonusDays = Platform::getAlreadyBonusDay();
  out["bonusDays"] = bonusDays;
  nlohmann::ordered_json unlocked = nlohmann::ordered_json::array();
  // Starts at 1 because classic is not tested here; the text output names it as open by itself.
  for (int mode = 1; mode < PlayerData::kModeCount; ++mode) {
    if (data.IsModeUnlocked(static_cast<GAME_TYPE>(mode), bonusDays)) unlocked.push_back(kModeNames[static_cast<size_t>(mode)]);
  }
  out["unlockedModes"] = std::move(unlocked);

  nlohmann::ordered_json tutorials = nlohmann::ordered_json::array();
  for (int number : TutorialNumbers(config)) {
    // A tutorial counts as seen when its key exists, whatever value it holds: number 3 is looked
    // up as "T3". The set of numbers is sorted, so the list comes out ascending.
    if (engine::PlayerPrefs::HasKey("T" + std::to_string(number))) tutorials.push_back(number);
  }
  out["tutorialsSeen"] = std::move(tutorials);
  return out;
}

std::string ProgressToText(const nlohmann::ordered_json& progress, const std::string& source) {
  std::string text = fmt::format("Save store: {}\n", source);
  text += fmt::format("Gold: {}   Keys: {}   Daily bonus days: {}\n", progress["gold"].get<int>(), progress["keys"].get<int>(),
                      progress["bonusDays"].get<int>());
  for (const auto& [name, mode] : progress["modes"].items()) {
    // The total is worked out for the text only; stars of 3, 2 and 3 print as 8 stars [3 2 3].
    int total = 0;
    for (int stars : mode["stars"]) total += stars;
    text += fmt::format("{:<9} up to level {:<4} {:>4} stars  [{}]\n", name, mode["reached"].get<int>(), total,
                        fmt::join(mode["stars"].get<std::vector<int>>(), " "));
  }
  text += fmt::format("Skins owned: {}; in use: {}\n", fmt::join(progress["skins"]["owned"].get<std::vector<int>>(), ", "),
                      progress["skins"]["inUse"].get<int>());
  text += fmt::format("Guns owned: {}; in use: {}\n", fmt::join(progress["guns"]["owned"].get<std::vector<std::string>>(), ", "),
                      progress["guns"]["inUse"].get<std::string>());
  const auto modes = progress["unlockedModes"].get<std::vector<std::string>>();
  // The comma is added only when other modes follow, so a player with none sees just "classic".
  text += fmt::format("Open modes: classic{}{}\n", modes.empty() ? "" : ", ", fmt::join(modes, ", "));
  const auto tutorials = progress["tutorialsSeen"].get<std::vector<int>>();
  text += fmt::format("Tutorials seen: {}\n", tutorials.empty() ? std::string("none") : fmt::format("{}", fmt::join(tutorials, ", ")));
  return text;
}

}  // namespace

void AddProgressOptions(CLI::App& app, ProgressOptions& options) {
  app.add_flag("--json", options.json, "Print the progress as JSON");
}

int RunProgress(const ProgressOptions& options, const CommonOptions& common, const std::function<void()>& prepareAssets) {
  // Error lines go to stderr; stdout holds only the progress.
  engine::Log::UseStderr();
  // The same folder rule as the play command, so both look at the same save for the same --data
  // option value.
  const std::filesystem::path file = ProgressServices::DataDir(common.dataDir) / engine::PreferenceStore::kFileName;
  std::error_code ec;
  std::string source;
  if (std::filesystem::exists(file, ec)) {
    std::string why;
    // Opened read-only, since showing the progress must not change the save. A store that exists
    // but cannot be opened ends the command instead of passing for a fresh player.
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::OpenReadOnly(file, why);
    if (store == nullptr) {
      std::fprintf(stderr, "error: the save store %s cannot be read: %s\n", file.string().c_str(), why.c_str());
      return 1;
    }
    // From here on PlayerPrefs owns the store, and the lookups below go to it.
    engine::PlayerPrefs::Use(std::move(store));
    source = file.string();
  } else {
    // No store yet: what a fresh player starts with, from an empty store in memory.
    engine::PlayerPrefs::Use(std::make_unique<engine::PreferenceStore>());
    source = file.string() + " (none yet: a fresh player)";
  }

  // The assets come first, then the tables and settings, because PlayerData is constructed from
  // the config and the two gun lists.
  prepareAssets();
  DataManager::InitData();
  const ConfigItemData config = ProgressServices::LoadSettings();
  PlayerData data(config, DataManager::gunDataList, DataManager::gunUnlockDataList);
  data.Init();
  const nlohmann::ordered_json progress = ProgressToJson(data, config);
  // Closed only now because ProgressToJson still asks PlayerPrefs for the tutorial keys. The
  // printing below needs nothing but the finished JSON.
  engine::PlayerPrefs::Close();

  if (options.json) {
    std::fputs(progress.dump(2).c_str(), stdout);
    std::fputc('\n', stdout);
  } else {
    std::fputs(ProgressToText(progress, source).c_str(), stdout);
  }
  return 0;
}

}  // namespace ricochet
