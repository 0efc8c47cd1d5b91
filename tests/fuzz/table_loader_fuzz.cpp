// Feeds arbitrary bytes to the table loader as every table type, indexes the keyed ones
// and prints them: it must never crash, whatever a table file holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/base_reward_data.h"
#include "config/data_reader.h"
#include "config/flurry_data.h"
#include "config/gun_data.h"
#include "config/gun_unlock_data.h"
#include "config/skin_reward_data.h"
#include "config/sound_data.h"
#include "config/table_json.h"
#include "config/tip_data.h"
#include "engine/core/log.h"

namespace {

template <typename T>
void Load(std::string_view text) {
  auto rows = ricochet::DataReader::ParseImportData<T>(text, ricochet::TableRecord<T>::name);
  (void)ricochet::TableToJson(rows).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

template <typename T>
void LoadKeyed(std::string_view text) {
  auto rows = ricochet::DataReader::ParseImportData<T>(text, ricochet::TableRecord<T>::name);
  auto table = ricochet::DataReader::LoadTable<int, T>(rows, "ID");
  (void)ricochet::TableToJson(table).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Damaged input logs an error per cell; keep the console quiet (a level above Error).
  static const bool quiet = (engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3)), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LoadKeyed<ricochet::SoundData>(text);
  LoadKeyed<ricochet::TipData>(text);
  LoadKeyed<ricochet::FlurryData>(text);
  Load<ricochet::GunData>(text);
  Load<ricochet::SkinRewardData>(text);
  Load<ricochet::BaseRewardData>(text);
  Load<ricochet::GunUnlockData>(text);
  return 0;
}
