/*
 * Turns a picture resource into a chain of premultiplied RGBA levels, either on the calling thread
 * or on a worker started earlier. Preload parks a future in a map under the path, and
 * TakeOrPrepare removes it and waits for its result, so each preloaded picture is handed out once.
 * The map is the only state the threads share here, and a mutex guards it.
 */
#include "engine/render/ui_picture.h"

#include <array>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <span>

#include "engine/render/image_file.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Hold this for every access to the map below, but not while waiting for a picture.
std::mutex preloadMutex;
std::map<std::string, std::future<UiPicture>, std::less<>>& Preloads() {
  static std::map<std::string, std::future<UiPicture>, std::less<>> preloads;
  return preloads;
}

// Each pixel of the next level is the mean of the 2 x 2 pixels above it (the last row or
// column of an odd size is used twice), as a box-filtered mipmap is.
UiPicture::Level HalfLevel(const UiPicture::Level& from) {
  UiPicture::Level level;
  level.width = std::max(from.width / 2, 1);
  level.height = std::max(from.height / 2, 1);
  level.pixels.resize(static_cast<size_t>(level.width) * level.height * 4);
  for (int y = 0; y < level.height; ++y) {
    // The clamp takes effect once a side is down to 1: both samples then read row 0, so a 4 x 1
    // level still averages into 2 x 1.
    const int y0 = std::min(2 * y, from.height - 1), y1 = std::min(2 * y + 1, from.height - 1);
    const uint8_t* row0 = &from.pixels[static_cast<size_t>(y0) * from.width * 4];
    const uint8_t* row1 = &from.pixels[static_cast<size_t>(y1) * from.width * 4];
    uint8_t* out = &level.pixels[static_cast<size_t>(y) * level.width * 4];
    for (int x = 0; x < level.width; ++x) {
      const size_t x0 = static_cast<size_t>(std::min(2 * x, from.width - 1)) * 4;
      const size_t x1 = static_cast<size_t>(std::min(2 * x + 1, from.width - 1)) * 4;
      // The + 2 rounds to nearest, and four samples of 255 give 1022 / 4 = 255, so the sum always
      // fits a byte.
      for (size_t c = 0; c < 4; ++c) out[x * 4 + c] = static_cast<uint8_t>((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
    }
  }
  return level;
}

}  // namespace

UiPicture UiPicture::Prepare(std::string_view resourcePath) {
  UiPicture picture;
  static constexpr std::array<std::string_view, 1> kExtensions{".png"};
  const auto file = Resources::Locate(resourcePath, kExtensions);
  if (!file) {
    picture.error = "not found";
    return picture;
  }
  const std::optional<std::string> bytes = Resources::ReadFile(*file);
  if (!bytes) {
    picture.error = file->string() + ": cannot be read";
    return picture;
  }
  // Premultiplied while copied out of the decoder: one pass over the pixels, not two.
  UiPicture::Level top;
  const bool decoded = DecodeImagePixels(
      std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), file->string(),
      [&top](const uint8_t* rgba, int width, int height) {
        top.width = width;
        top.height = height;
        top.pixels.resize(static_cast<size_t>(width) * height * 4);
        uint8_t* out = top.pixels.data();
        for (size_t i = 0; i < top.pixels.size(); i += 4) {
          const unsigned a = rgba[i + 3];
          // Adding 127 rounds to nearest: colour 200 at alpha 128 gives 25727 / 255 = 100.
          for (size_t c = 0; c < 3; ++c) out[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
          out[i + 3] = static_cast<uint8_t>(a);
        }
      },
      &picture.error);
  if (!decoded) return picture;
  // The full-size level must be in place first, since the loop halves whatever is last until both
  // sides are 1. A 2048 x 2608 picture ends with 12 levels.
  picture.levels.push_back(std::move(top));
  while (picture.levels.back().width > 1 || picture.levels.back().height > 1) picture.levels.push_back(HalfLevel(picture.levels.back()));
  return picture;
}

void UiPicture::Preload(std::string_view resourcePath) {
  std::lock_guard lock(preloadMutex);
  auto& preloads = Preloads();
  if (preloads.find(resourcePath) != preloads.end()) return;
  // The worker gets its own copy of the path because the caller's view may be gone before it runs.
  preloads.emplace(std::string(resourcePath), std::async(std::launch::async, [path = std::string(resourcePath)] { return Prepare(path); }));
}

UiPicture UiPicture::TakeOrPrepare(std::string_view resourcePath) {
  std::future<UiPicture> preloaded;
  {
    std::lock_guard lock(preloadMutex);
    auto& preloads = Preloads();
    if (auto it = preloads.find(resourcePath); it != preloads.end()) {
      // Erasing the entry means a later Preload of this path starts afresh.
      preloaded = std::move(it->second);
      preloads.erase(it);
    }
  }
  // The lock is released by now, so waiting for a slow worker does not hold up other callers.
  return preloaded.valid() ? preloaded.get() : Prepare(resourcePath);
}

}  // namespace engine
