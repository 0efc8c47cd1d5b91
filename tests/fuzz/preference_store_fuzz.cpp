// Any bytes in place of the save file: opening never crashes, a damaged file is moved
// aside, and the store that results reads and writes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace {

std::filesystem::path dir;

// A folder in memory when the machine has one: the store syncs its file on every
// checkpoint, which on a disk costs more than the rest of a run together.
std::filesystem::path ScratchRoot() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3));
  dir = ScratchRoot() / ("ricochet-fuzz-prefs-" + std::to_string(::getpid()));
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / engine::PreferenceStore::kFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto store = engine::PreferenceStore::Open(dir);
  // A key of the input's own bytes, apart from the ones checked below.
  const std::string key = "fuzz:" + std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16);
  (void)store->HasKey(key);
  (void)store->GetInt("Gold", 1);
  (void)store->GetString("Level", "1_1_1_1_1");
  store->SetInt("Gold", 7);
  store->SetString(key, key);
  if (store->GetInt("Gold") != 7 || store->GetString(key) != key) std::abort();
  store->Save();
  return 0;
}
