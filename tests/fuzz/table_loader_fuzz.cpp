// Feeds arbitrary bytes to the table loader as one of the table types and indexes the
// keyed ones: it must never crash, whatever a table file holds. The first byte picks the
// type ('0' sounds, '1' tips, '2' analytics events, '3' guns, '4' skin rewards, '5' base
// rewards, '6' gun unlocks, and so on round); one type a run keeps each run short.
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
#include "config/tip_data.h"
#include "engine/core/log.h"

namespace {

template <typename T>
void Load(std::string_view text) {
  (void)ricochet::DataReader::ParseImportData<T>(text, ricochet::TableRecord<T>::name);
}

template <typename T>
void LoadKeyed(std::string_view text) {
  auto rows = ricochet::DataReader::ParseImportData<T>(text, ricochet::TableRecord<T>::name);
  (void)ricochet::DataReader::LoadTable<int, T>(rows, "ID");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Damaged input logs an error per cell; keep the console quiet (a level above Error).
  engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (static_cast<uint8_t>(data[0] - '0') % 7) {
    case 0: LoadKeyed<ricochet::SoundData>(text); break;
    case 1: LoadKeyed<ricochet::TipData>(text); break;
    case 2: LoadKeyed<ricochet::FlurryData>(text); break;
    case 3: Load<ricochet::GunData>(text); break;
    case 4: Load<ricochet::SkinRewardData>(text); break;
    case 5: Load<ricochet::BaseRewardData>(text); break;
    default: Load<ricochet::GunUnlockData>(text); break;
  }
  return 0;
}
