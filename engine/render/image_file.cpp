#include "engine/render/image_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/resources/resources.h"

// stb's code stays private to this file, so no other library's copy can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool DecodeImage(std::span<const uint8_t> bytes, std::string_view name, ImageRgba& out, std::string* error) {
  int w = 0, h = 0, channels = 0;
  const int length = static_cast<int>(std::min<size_t>(bytes.size(), static_cast<size_t>(INT32_MAX)));
  // The size first, so a header claiming a vast picture costs nothing.
  if (stbi_info_from_memory(bytes.data(), length, &w, &h, &channels) == 0) {
    if (error) *error = fmt::format("{}: {}", name, stbi_failure_reason());
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    if (error) *error = fmt::format("{}: {} x {} pixels, past the {} a side an image may have", name, w, h, kMaxImageSide);
    return false;
  }
  unsigned char* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (data == nullptr) {
    if (error) *error = fmt::format("{}: {}", name, stbi_failure_reason());
    return false;
  }
  out.width = w;
  out.height = h;
  out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

bool LoadImageFile(const std::filesystem::path& file, ImageRgba& out, std::string* error) {
  std::optional<std::string> bytes = Resources::ReadFile(file);
  if (!bytes) {
    if (error) *error = fmt::format("{}: cannot be read", file.string());
    return false;
  }
  return DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), file.string(), out, error);
}

bool WritePng(const std::filesystem::path& file, const ImageRgba& image, std::string* error) {
  if (image.width <= 0 || image.height <= 0) {
    if (error) *error = "empty image";
    return false;
  }
  if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    if (error) *error = fmt::format("cannot write {}", file.string());
    return false;
  }
  return true;
}

}  // namespace engine
