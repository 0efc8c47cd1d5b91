#pragma once
// Reading picture files (PNG and JPEG) and writing PNG.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ImageRgba {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows from the top, 4 bytes a pixel
  // The pixel at (x, y), y from the top.
  const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The longest side a picture may have: far past any sprite sheet or screenshot.
inline constexpr int kMaxImageSide = 8192;

// Decodes a picture file's bytes to RGBA; false (and why, naming `name`) when they are
// not a picture or it is larger than `maxSide` (at most kMaxImageSide) a side.
bool DecodeImage(std::span<const uint8_t> bytes, std::string_view name, ImageRgba& out, std::string* error,
                 int maxSide = kMaxImageSide);
// The same checks and decoding, the pixels handed to `take` (RGBA, rows from the top, valid
// during the call) instead of copied into an ImageRgba: for callers that change them anyway.
bool DecodeImagePixels(std::span<const uint8_t> bytes, std::string_view name,
                       const std::function<void(const uint8_t* rgba, int width, int height)>& take, std::string* error,
                       int maxSide = kMaxImageSide);
bool LoadImageFile(const std::filesystem::path& file, ImageRgba& out, std::string* error);
bool WritePng(const std::filesystem::path& file, const ImageRgba& image, std::string* error);

}  // namespace engine
