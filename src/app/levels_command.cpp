/*
 * Reads one level table, prints it as JSON or as a count per mode, and turns the errors logged
 * while reading into the exit code. The log capture has to be alive before the table is loaded,
 * since it is the only way a reading error gets back to RunLevels.
 */
#include "app/levels_command.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>

#include "engine/core/log.h"
#include "level/level_data_reader.h"
#include "level/level_json.h"

namespace ricochet {

void AddLevelsOptions(CLI::App& app, LevelsOptions& options) {
  app.add_option("file", options.file, "Level file to check (default: the packaged Data/LevelDataA)");
  app.add_flag("--json", options.json, "Print the levels as JSON");
}

int RunLevels(const LevelsOptions& options, const std::function<void()>& prepareAssets) {
  // Error lines go to stderr; stdout holds only what was read.
  engine::Log::UseStderr();
  engine::LogCapture log;
  LevelTable levels;
  if (options.file.empty()) {
    prepareAssets();
    levels = LevelDataReader::LoadLevelData();
  } else {
    levels = LevelDataReader::LoadLevelDataFile(options.file);
  }

  if (options.json) {
    // Text from the files need not be UTF-8; bad bytes are printed as U+FFFD.
    std::fputs(LevelTableToJson(levels).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
  } else {
    static constexpr std::array<const char*, 4> kModes = {"classic", "boom", "rescue", "survival"};
    std::array<int, kModes.size()> perMode{};
    int other = 0;
    for (const auto& [key, level] : levels) {
      // The thousands of a key give its mode: 2005 / 1000 = 2, rescue, while 4000 gives 4 and
      // counts as other. The key > 0 test is needed because -5 / 1000 is 0 too and would count as
      // classic.
      int mode = key / 1000;
      if (key > 0 && mode < static_cast<int>(kModes.size())) {
        ++perMode[mode];
      } else {
        ++other;
      }
    }
    fmt::print("{} levels:", levels.size());
    for (std::size_t i = 0; i < kModes.size(); ++i) fmt::print(" {} {}", kModes[i], perMode[i]);
    if (other > 0) fmt::print(", {} with keys of no mode", other);
    fmt::print("\n");
  }
  // Levels that could be read are printed even when this makes the exit code 1.
  int errors = log.Count(engine::LogLevel::Error);
  if (errors > 0) std::fprintf(stderr, "%d error(s) in the level file\n", errors);
  return errors > 0 ? 1 : 0;
}

}  // namespace ricochet
