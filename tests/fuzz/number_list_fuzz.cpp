// Any stored text read as a number list: never crashes, and a list the game wrote
// itself reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "progress/player_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bad pieces log an error per input; keep the console quiet (a level above Error), or
  // the run spends its time writing.
  static const bool quiet = (engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3)), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<int> numbers = ricochet::PlayerData::ParseNumbers(text, "fuzz");
  std::string joined = ricochet::PlayerData::JoinNumbers(numbers);
  if (ricochet::PlayerData::ParseNumbers(joined, "fuzz") != numbers) std::abort();
  return 0;
}
