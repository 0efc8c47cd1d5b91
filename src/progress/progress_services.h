#pragma once
// The player's side of the game's start-up, in the game's order: the save store, the
// host bridge (connected to the chosen host), the configuration tables, then the
// player data, which classifies the device as it loads. The game flow runs these
// steps at its creation; a normal quit ends them.
#include <filesystem>
#include <memory>
#include <string>

#include "config/config_item_data.h"
#include "platform/host_choice.h"
#include "progress/player_data.h"

namespace ricochet {

class ProgressServices {
 public:
  ProgressServices() = default;
  ~ProgressServices();
  ProgressServices(const ProgressServices&) = delete;
  ProgressServices& operator=(const ProgressServices&) = delete;

  // The save store's folder: the --data-dir option, else the user's data folder.
  static std::filesystem::path DataDir(const std::string& dataDirOption);
  // The settings object of the scene: the live one once the scene is built, else read
  // from the scene file; defaults when neither can be had.
  static ConfigItemData LoadSettings();

  // Opens the store in `dataDir` (an empty one keeps progress in memory); connects the
  // chosen host (none leaves the one already installed, if any); runs the bridge's init;
  // loads the tables and the settings; creates and loads the player data.
  void Start(const std::filesystem::path& dataDir, const HostOptions& host);
  // A normal quit: the host's alarm, the player no longer new, the store saved and
  // closed. Also run by the destructor when Start ran and Quit did not.
  void Quit();
  // This flow was replaced by a newer one, which now owns the store and the host's
  // hooks: stop without closing or unhooking anything, so the newer flow's writes last.
  void HandOver();

  PlayerData* playerData() const { return playerData_.get(); }
  const ConfigItemData& config() const { return config_; }

 private:
  ConfigItemData config_;
  std::unique_ptr<PlayerData> playerData_;
  bool running_ = false;
};

}  // namespace ricochet
