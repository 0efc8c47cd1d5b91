#pragma once
// The one preference store of the run, reached from anywhere. Until Open is called
// (and after Close) an in-memory store stands in, so nothing breaks and nothing lasts.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/preference_store.h"

namespace engine {

class PlayerPrefs {
 public:
  // Opens the store file in `dir` (see PreferenceStore::Open), saving and closing the
  // store that was open before.
  static void Open(const std::filesystem::path& dir);
  // Saves and closes the open store; an empty in-memory store takes its place.
  static void Close();
  // Puts `store` in place of the open one (saved and closed first), e.g. a store opened
  // read-only.
  static void Use(std::unique_ptr<PreferenceStore> store);
  static PreferenceStore& Store();

  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) { return Store().GetString(key, defaultValue); }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static void Save() { Store().Save(); }
};

}  // namespace engine
