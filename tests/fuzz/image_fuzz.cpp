// Feeds arbitrary bytes to the picture decoder: a damaged sprite sheet, texture or icon
// must never crash the game or take memory past the size a picture may have.
// The harness's own copy of stb, private to this file, reads a picture's size before the
// decoder sees it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/render/image_file.h"

namespace {

// Pictures claiming more pixels than this stop at their header: decoding one costs as
// long as thousands of small ones, and the decoder runs the same code for a large picture
// as for a small one. A side past the decoder's own limit with few pixels (9000 x 1)
// still reaches the decoder's check.
constexpr long kMaxFuzzedPixels = 64L * 64L;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int w = 0, h = 0, channels = 0;
  if (size <= INT_MAX && stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) != 0 &&
      static_cast<long>(w) * h > kMaxFuzzedPixels)
    return 0;
  engine::ImageRgba image;
  std::string error;
  if (engine::DecodeImage(std::span(data, size), "fuzz", image, &error)) {
    if (image.width <= 0 || image.height <= 0 || image.width > engine::kMaxImageSide || image.height > engine::kMaxImageSide ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
      std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
