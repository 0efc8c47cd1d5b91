/*
 * Loads the game's tables from the packaged data or a given folder, checks them and prints them as
 * JSON or as row counts. Problems are not returned by the loading calls but logged, so a
 * LogCapture set up before loading counts the error lines, and that count decides the exit code.
 * The tables are printed even when there are errors.
 */
#include "app/tables_command.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "config/data_manager.h"
#include "config/data_reader.h"
#include "config/table_json.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace ricochet {
namespace {

// The rules other parts of the game rely on, beyond what loading checks.
void CheckTableRules() {
  DataManager::BaseRewardValidCheck();
  if (DataManager::gunDataList.empty()) engine::Log::Error("GunData: the gun table needs at least one row (the gun owned from the start)");
  if (DataManager::gunUnlockDataList.empty()) engine::Log::Error("GunUnlockData: the gun-unlock table needs at least one row");
  for (const GunUnlockData& step : DataManager::gunUnlockDataList) {
    if (step.unlock_condition <= 0)
      engine::Log::Error("GunUnlockData: step {} costs {}; every step needs a positive unlock_condition", step.id, step.unlock_condition);
  }
}

}  // namespace

void AddTablesOptions(CLI::App& app, TablesOptions& options) {
  app.add_option("dir", options.dir, "Folder holding the table files (default: the packaged Data folder)");
  app.add_flag("--json", options.json, "Print the tables as JSON");
}

int RunTables(const TablesOptions& options, const std::function<void()>& prepareAssets) {
  // Error lines go to stderr; stdout holds only what was read.
  engine::Log::UseStderr();
  // Has to exist before InitData, since the errors logged while loading are part of the count.
  engine::LogCapture log;
  if (options.dir.empty()) {
    prepareAssets();
    DataReader::UseResourceTables();
  } else {
    std::filesystem::path dir = options.dir;
    // The folder is captured by value because InitData calls this function after the local dir is
    // gone.
    DataReader::SetTableSource([dir](std::string_view name) -> std::optional<std::string> {
      // The order matters: with both GunData.csv and GunData.txt present, the .csv is read. The
      // error code keeps a failed file check from throwing; it counts as not found.
      for (const char* ext : {".csv", ".txt"}) {
        std::filesystem::path file = dir / (std::string(name) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return engine::Resources::ReadFile(file);
      }
      return std::nullopt;
    });
  }
  DataManager::InitData();
  CheckTableRules();

  nlohmann::ordered_json tables = LoadedTablesToJson();
  if (options.json) {
    // Text from the files need not be UTF-8; bad bytes are printed as U+FFFD.
    std::fputs(tables.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
  } else {
    for (const auto& [name, rows] : tables.items()) fmt::print("{}: {} rows\n", name, rows.size());
  }
  // Puts the packaged source back, so later reads do not go to the chosen folder.
  DataReader::UseResourceTables();
  int errors = log.Count(engine::LogLevel::Error);
  if (errors > 0) std::fprintf(stderr, "%d error(s) in the tables\n", errors);
  return errors > 0 ? 1 : 0;
}

}  // namespace ricochet
