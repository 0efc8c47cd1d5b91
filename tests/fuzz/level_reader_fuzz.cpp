// Feeds arbitrary bytes to the level reader: it must never crash or read outside the
// text, whatever a level file holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "level/level_data_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Damaged input logs an error per record; keep the console quiet (a level above Error).
  engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)ricochet::LevelDataReader::ParseLevelData(text, "fuzz");
  return 0;
}
