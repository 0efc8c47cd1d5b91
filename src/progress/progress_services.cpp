/*
 * Brings the player's services up in a fixed order and takes them down once. PlayerData keeps a
 * reference to config_ and spans over the DataManager tables, so Start fills all of these before
 * it builds the player data. running_ marks the time between Start and the end, which is either
 * Quit, closing the store, or HandOver, leaving it open. The destructor falls back to Quit when
 * neither has run.
 */
#include "progress/progress_services.h"

#include <nlohmann/json.hpp>

#include "config/config_item.h"
#include "config/data_manager.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"
#include "platform/platform.h"

namespace ricochet {
ConfigItemData ProgressServices::LoadSettings() {
  if (const ConfigItem* live = ConfigItem::Instance()) return *live;
  if (std::optional<ConfigItemData> fromFile = ConfigItem::ReadFromScene()) return *fromFile;
  engine::Log::Error("Scene settings not found; using defaults");
  return ConfigItemData();
}

ProgressServices::~ProgressServices() {
  if (running_) Quit();
}

std::filesystem::path ProgressServices::DataDir(const std::string& dataDirOption) {
  if (!dataDirOption.empty()) return dataDirOption;
  std::filesystem::path dir = engine::PreferenceStore::DefaultDataDir();
  if (dir.empty()) {
    engine::Log::Warning("Neither XDG_DATA_HOME nor HOME is set: the save store goes to the working folder");
    dir = "ricochet-data";
  }
  return dir;
}

void ProgressServices::Start(const std::filesystem::path& dataDir, const HostOptions& host) {
  // Without a folder the progress stays in memory (the level solver's throwaway runs).
  if (dataDir.empty()) {
    engine::PlayerPrefs::Close();
  } else {
    engine::PlayerPrefs::Open(dataDir);
  }
  if (host.kind != HostKind::None) Platform::InstallHost(MakeHost(host));
  Platform::init();
  engine::Log::Info("ABTest:{}", Platform::GetABTestType());
  DataManager::InitData();
  config_ = LoadSettings();
  playerData_ = std::make_unique<PlayerData>(config_, DataManager::gunDataList, DataManager::gunUnlockDataList);
  playerData_->Init();
  // The hook holds a raw pointer to the player data, so it must not outlive playerData_; Quit
  // resets it.
  Platform::onApplicationQuit = [data = playerData_.get()] { data->FirstTimeDevicePause(); };
  running_ = true;
}

void ProgressServices::Quit() {
  if (!running_) return;
  // Cleared first, so a second call, such as the destructor's, returns at once.
  running_ = false;
  // The quit hook changes player data, so this has to run while the hook is set and the store
  // still open.
  Platform::ApplicationQuit();
  Platform::onApplicationQuit = nullptr;
  engine::PlayerPrefs::Close();
}

void ProgressServices::HandOver() {
  if (!running_) return;
  // With the flag down the destructor skips Quit, which would close the store under the newer
  // flow.
  running_ = false;
  // The store holds this flow's unsaved writes too; the newer flow keeps using it.
  engine::PlayerPrefs::Save();
}

}  // namespace ricochet
