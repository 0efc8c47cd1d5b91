#pragma once
// The player's side of the game's start-up, in the game's order: the save store, the
// host bridge (connected to the chosen host), the configuration tables, then the
// player data, which classifies the device as it loads. The game flow runs these
// steps at its creation; a normal quit ends them.
#include <filesystem>
#include <memory>
#include <string>

#include "config/config_item.h"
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

  // Opens the store in `dataDir`; connects a log host writing to `hostLog` when it is
  // given (else the game runs without a host); runs the bridge's init; loads the tables
  // and the settings; creates and loads the player data.
  void Start(const std::filesystem::path& dataDir, const std::string& hostLog);
  // A normal quit: the host's alarm, the player no longer new, the store saved and
  // closed. Also run by the destructor when Start ran and Quit did not.
  void Quit();

  PlayerData* playerData() const { return playerData_.get(); }
  const ConfigItem& config() const { return config_; }

 private:
  ConfigItem config_;
  std::unique_ptr<PlayerData> playerData_;
  bool running_ = false;
};

}  // namespace ricochet
