// Feeds arbitrary bytes to the picture decoder: a damaged sprite sheet, texture or icon
// must never crash the game or take memory past the size a picture may have.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/render/image_file.h"

namespace {

// Pictures with a longer side stop at their header, where the size check refuses them:
// decoding a large one costs as long as thousands of small ones (the TGA reader goes
// pixel by pixel), and the decoder runs the same code for it as for a small one.
constexpr int kMaxFuzzedSide = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::ImageRgba image;
  std::string error;
  if (engine::DecodeImage(std::span(data, size), "fuzz", image, &error, kMaxFuzzedSide)) {
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxFuzzedSide || image.height > kMaxFuzzedSide ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
      std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
