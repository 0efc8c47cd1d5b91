// Any bytes in place of the save file: reading them never crashes, bytes that are not a
// sound store are refused with a reason, and a store they give reads and writes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3));
  return 0;
}

// The bytes are read in memory with the checks Open puts a file through (pages, keys'
// order, a first write, the table); what Open then does with a refused file (moving it
// aside, playing from memory) is the same whatever the bytes were, and tested on its own.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  auto store = engine::PreferenceStore::FromImage(std::span(data, size), why);
  if (store == nullptr) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  // A key of the input's own bytes, apart from the ones checked below.
  const std::string key = "fuzz:" + std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16);
  (void)store->HasKey(key);
  (void)store->GetInt("Gold", 1);
  (void)store->GetString("Level", "1_1_1_1_1");
  store->SetInt("Gold", 7);
  store->SetString(key, key);
  if (store->GetInt("Gold") != 7 || store->GetString(key) != key) std::abort();
  return 0;
}
