#include "engine/render/image_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/resources/resources.h"

// stb's code stays private to this file, so no other library's copy can clash with it.
// Only the formats a game's pictures come in are read: every other decoder stb carries
// is code that outside files could reach and the game never needs (fuzzing found its
// PSD reader converting out-of-range floats).
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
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

namespace {

// Hands each chunk of a PNG after its signature (where its length field starts, the
// length it claims, its type) to `visit` until `visit` returns true, or the chunk runs
// past the end of the file. Not a PNG: nothing is visited.
template <typename Visit>
void ForEachPngChunk(std::span<const uint8_t> bytes, Visit visit) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return;
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    if (visit(at, length, bytes.subspan(at + 4, 4))) return;
    if (length > bytes.size() - at - 8) return;
    at += 12 + static_cast<size_t>(length);  // length, type, data and checksum
  }
}

// A PNG whose chunk claims more bytes than the file holds: the decoder would reserve
// what the chunk claims (up to 2 GB) before it finds the data missing.
bool PngChunkRunsPastTheEnd(std::span<const uint8_t> bytes) {
  bool past = false;
  ForEachPngChunk(bytes, [&](size_t at, uint32_t length, std::span<const uint8_t>) {
    // Length, type, data and checksum.
    past = length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4;
    return past;
  });
  return past;
}

// A PNG whose first image data chunk is empty: the decoder copies those zero bytes into
// a buffer it has not reserved yet (a null pointer). Writers never make an empty first
// chunk, so such a file is damaged rather than merely unusual.
bool PngFirstImageDataEmpty(std::span<const uint8_t> bytes) {
  bool empty = false;
  ForEachPngChunk(bytes, [&](size_t, uint32_t length, std::span<const uint8_t> type) {
    if (!std::equal(type.begin(), type.end(), "IDAT")) return false;
    empty = length == 0;
    return true;
  });
  return empty;
}

// A JPEG Huffman table (in a DHT segment) of more than 256 codes: the decoder would
// write its code lengths and symbols past the end of its tables. The decoder takes every
// "FF C4" it meets between segments as a DHT marker, so each one in the file is checked
// as one; a false alarm inside other data only refuses a picture that was already odd.
bool JpegHuffmanTableTooLong(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != 0xff) return false;  // every JPEG starts with a marker
  auto at = [&](size_t i) -> unsigned { return i < bytes.size() ? bytes[i] : 0u; };  // the decoder reads zeros past the end
  for (size_t marker = 0; marker + 1 < bytes.size(); ++marker) {
    if (bytes[marker] != 0xff || bytes[marker + 1] != 0xc4) continue;
    size_t p = marker + 2;
    long left = static_cast<long>((at(p) << 8) | at(p + 1)) - 2;
    p += 2;
    while (left > 0 && p < bytes.size()) {
      const unsigned kind = at(p);
      if ((kind >> 4) > 1 || (kind & 15) > 3) break;  // the decoder refuses this table itself
      unsigned codes = 0;
      for (size_t i = 0; i < 16; ++i) codes += at(p + 1 + i);
      if (codes > 256) return true;
      p += 17 + codes;
      left -= 17 + static_cast<long>(codes);
    }
  }
  return false;
}

// A PGM or PPM header whose width, height or largest value has more digits than an int
// holds: the decoder's reading of the number overflows. Read as the decoder reads it:
// spaces and "#" comment lines between the numbers.
bool PnmHeaderNumberTooLong(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '6')) return false;
  auto space = [](uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  size_t at = 2;
  for (int number = 0; number < 3; ++number) {
    for (;;) {
      while (at < bytes.size() && space(bytes[at])) ++at;
      if (at >= bytes.size() || bytes[at] != '#') break;
      while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r') ++at;
    }
    long long value = 0;
    for (; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9'; ++at) {
      value = value * 10 + (bytes[at] - '0');
      if (value > INT32_MAX) return true;
    }
  }
  return false;
}

}  // namespace

bool DecodeImagePixels(std::span<const uint8_t> bytes, std::string_view name,
                       const std::function<void(const uint8_t* rgba, int width, int height)>& take, std::string* error, int maxSide) {
  maxSide = std::min(maxSide, kMaxImageSide);
  if (PngChunkRunsPastTheEnd(bytes)) {
    if (error) *error = fmt::format("{}: damaged PNG (a chunk runs past the end of the file)", name);
    return false;
  }
  if (PngFirstImageDataEmpty(bytes)) {
    if (error) *error = fmt::format("{}: damaged PNG (its first image data chunk is empty)", name);
    return false;
  }
  if (JpegHuffmanTableTooLong(bytes)) {
    if (error) *error = fmt::format("{}: damaged JPEG (a Huffman table of more than 256 codes)", name);
    return false;
  }
  if (PnmHeaderNumberTooLong(bytes)) {
    if (error) *error = fmt::format("{}: damaged PNM (a size in its header too large to read)", name);
    return false;
  }
  int w = 0, h = 0, channels = 0;
  const int length = static_cast<int>(std::min<size_t>(bytes.size(), static_cast<size_t>(INT32_MAX)));
  // The size first, so a header claiming a vast picture costs nothing.
  if (stbi_info_from_memory(bytes.data(), length, &w, &h, &channels) == 0) {
    if (error) *error = fmt::format("{}: {}", name, stbi_failure_reason());
    return false;
  }
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    if (error) *error = fmt::format("{}: {} x {} pixels, past the {} a side an image may have", name, w, h, maxSide);
    return false;
  }
  unsigned char* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (data == nullptr) {
    if (error) *error = fmt::format("{}: {}", name, stbi_failure_reason());
    return false;
  }
  take(data, w, h);
  stbi_image_free(data);
  return true;
}

bool DecodeImage(std::span<const uint8_t> bytes, std::string_view name, ImageRgba& out, std::string* error, int maxSide) {
  return DecodeImagePixels(bytes, name, [&out](const uint8_t* rgba, int w, int h) {
    out.width = w;
    out.height = h;
    out.pixels.assign(rgba, rgba + static_cast<size_t>(w) * h * 4);
  }, error, maxSide);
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
