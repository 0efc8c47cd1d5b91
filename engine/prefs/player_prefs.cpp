/*
 * One static pointer owns the current store: Open and Use replace it after Close, and Store fills
 * it when empty.
 */
#include "engine/prefs/player_prefs.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& Current() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& dir) {
  Close();
  Current() = PreferenceStore::Open(dir);
}

void PlayerPrefs::Close() {
  // Tests the pointer itself, since Store() would create a store just to save it.
  if (Current()) Current()->Save();
  Current().reset();
}

void PlayerPrefs::Use(std::unique_ptr<PreferenceStore> store) {
  Close();
  Current() = std::move(store);
}

PreferenceStore& PlayerPrefs::Store() {
  if (!Current()) Current() = std::make_unique<PreferenceStore>();
  return *Current();
}

}  // namespace engine
