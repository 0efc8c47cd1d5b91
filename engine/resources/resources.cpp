#include "engine/resources/resources.h"

#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

#ifndef RICOCHET_INSTALLED_ASSETS
#define RICOCHET_INSTALLED_ASSETS "../share/ricochet"
#endif
#ifndef RICOCHET_SOURCE_ASSETS
#define RICOCHET_SOURCE_ASSETS ""
#endif

namespace engine {
namespace {

std::filesystem::path& RootStorage() {
  static std::filesystem::path root;
  return root;
}

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

void Resources::SetAssetRoot(const std::filesystem::path& root) { RootStorage() = root; }

const std::filesystem::path& Resources::AssetRoot() { return RootStorage(); }

std::filesystem::path Resources::FindAssetRoot(const char* argv0) {
  std::error_code ec;
  if (argv0 != nullptr && *argv0 != '\0') {
    // A bare name was found on the PATH: the running executable says where it is.
    std::filesystem::path named(argv0);
    if (std::string_view(argv0).find('/') == std::string_view::npos) {
      std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
      if (!ec) named = self;
    }
    std::filesystem::path exe = std::filesystem::weakly_canonical(named, ec);
    // Installed: <prefix>/bin/ricochet beside <prefix>/share/ricochet.
    std::filesystem::path installed = (exe.parent_path() / RICOCHET_INSTALLED_ASSETS).lexically_normal();
    if (std::filesystem::is_directory(installed / "Data", ec)) return installed;
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (std::filesystem::is_directory(dir / "assets" / "Data", ec)) return dir / "assets";
      if (dir == dir.parent_path()) break;
    }
  }
  std::filesystem::path source = RICOCHET_SOURCE_ASSETS;
  if (!source.empty() && std::filesystem::is_directory(source, ec)) return source;
  return {};
}

bool Resources::IsValidPath(std::string_view path) {
  if (path.empty()) return false;
  size_t segmentLength = 0;
  for (char c : path) {
    if (c == '/') {
      if (segmentLength == 0) return false;  // leading, doubled or empty segment
      segmentLength = 0;
    } else if (IsNameChar(c)) {
      ++segmentLength;
    } else {
      return false;  // '.', '\\', ':', spaces and anything else
    }
  }
  return segmentLength > 0;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path, std::span<const std::string_view> extensions) {
  if (!IsValidPath(path)) {
    Log::Error("Resource path refused: \"{}\"", path);
    return std::nullopt;
  }
  std::error_code ec;
  for (std::string_view ext : extensions) {
    std::filesystem::path file = AssetRoot() / (std::string(path) + std::string(ext));
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  static constexpr std::array<std::string_view, 3> kTextExtensions = {".txt", ".csv", ".json"};
  auto file = Locate(path, kTextExtensions);
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
  // A file far past the size of any asset is damage (or something else): refused before
  // a byte of it is read, so it cannot take the memory and the minutes of the start.
  std::error_code ec;
  // A folder opens as a stream that reads as empty; it is no file of ours.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxFileBytes) {
    Log::Error("{}: {} bytes, past the {} MB a data file may hold; not read", file.string(), size, kMaxFileBytes >> 20);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

}  // namespace engine
