// Feeds arbitrary bytes to the level reader and prints what it read: it must never crash
// or read outside the text, whatever a level file holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "level/level_data_reader.h"
#include "level/level_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Damaged input logs an error per record; keep the console quiet (a level above Error).
  static const bool quiet = (engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3)), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ricochet::LevelTable levels = ricochet::LevelDataReader::ParseLevelData(text, "fuzz");
  (void)ricochet::LevelTableToJson(levels).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return 0;
}
