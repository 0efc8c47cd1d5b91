#pragma once
// Packed resources, loaded by path: folder + name ("Data/LevelDataA", "Item/Bullet").
// Every segment must match [A-Za-z0-9_-]; anything else is refused with a logged error,
// so a name taken from data can never reach outside the asset folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  // The asset folder: set from --assets, else found next to the executable, else in the
  // source tree (see FindAssetRoot).
  static void SetAssetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& AssetRoot();
  // Looks for an installed game's share/ricochet beside the executable's bin folder,
  // then "assets" next to the executable and in its parent folders, then the folder the
  // build was configured from. Empty when none exists.
  static std::filesystem::path FindAssetRoot(const char* argv0);

  static bool IsValidPath(std::string_view path);

  // The file of a resource: the first of `extensions` under which it exists
  // (".txt" and ".csv" for text). Nothing (and an error is logged) when the path is
  // refused; nothing without a log line when no file exists.
  static std::optional<std::filesystem::path> Locate(std::string_view path, std::span<const std::string_view> extensions);

  // A text resource: "Data/LevelDataA" reads Data/LevelDataA.txt (or .csv, .json).
  static std::optional<std::string> LoadText(std::string_view path);

  // The largest file ReadFile reads: far past any asset (the biggest are a few MB).
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

  // The whole file; nothing when it cannot be read or is larger than kMaxFileBytes
  // (logged, naming the file).
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

}  // namespace engine
