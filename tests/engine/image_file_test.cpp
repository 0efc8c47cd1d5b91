// Picture files from outside: a damaged or oversized one is refused, naming why, before
// the decoder reserves what its header claims.
#include "engine/render/image_file.h"

#include <gtest/gtest.h>

// A JPEG writer of the test's own, for a picture of the kind the checks must let through.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdint>
#include <string>
#include <vector>

namespace {

void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// A PNG signature and header of the given size, then one chunk claiming `idatLength` bytes.
std::vector<uint8_t> Png(uint32_t width, uint32_t height, uint32_t idatLength) {
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Put32(bytes, 13);
  for (char c : std::string("IHDR")) bytes.push_back(static_cast<uint8_t>(c));
  Put32(bytes, width);
  Put32(bytes, height);
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
  Put32(bytes, 0);  // checksum: the size checks come first
  Put32(bytes, idatLength);
  for (char c : std::string("IDAT")) bytes.push_back(static_cast<uint8_t>(c));
  bytes.insert(bytes.end(), 20, 0);  // 16 bytes of data and the checksum
  return bytes;
}

// A small PSD (1 x 16, four channels of 16 bits, no compression) as fuzzing found it.
std::vector<uint8_t> Psd() {
  std::vector<uint8_t> bytes = {0x38, 0x42, 0x50, 0x53, 0x00, 0x01, 0x01, 0x04, 0x00, 0x04, 0x22, 0x7e, 0x00, 0x04, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0x03};
  bytes.resize(0x92, 0);
  bytes.insert(bytes.end(), {0x32, 0x00, 0x11});
  return bytes;
}

TEST(ImageFile, DamagedOrOversizedPicturesAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"chunk past the end", Png(36, 4, 0x7fffffff), "picture: damaged PNG (a chunk runs past the end"},
      {"empty first image data", Png(2, 4, 0), "picture: damaged PNG (its first image data chunk is empty)"},
      // A PSD picture whose pixels the decoder would convert from out-of-range values:
      // not a format the game reads.
      {"photoshop file", Psd(), "picture: "},
      {"too wide", Png(engine::kMaxImageSide + 1, 4, 16), "picture: 8193 x 4 pixels, past the 8192 a side"},
      {"not a picture", {'h', 'e', 'l', 'l', 'o'}, "picture: "},
      // A DHT segment whose table claims 16 x 255 codes, after fill bytes before the marker.
      {"huffman table too long",
       {0xff, 0xd8, 0xff, 0xff, 0xc4, 0x00, 0x13, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
       "picture: damaged JPEG (a Huffman table of more than 256 codes)"},
      {"pnm size too long", {'P', '5', ' ', '#', ' ', 'x', '\n', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', ' ', '1', ' ', '2', '5', '5', '\n'},
       "picture: damaged PNM (a size in its header too large to read)"},
  };
  for (const Case& c : cases) {
    engine::ImageRgba image;
    std::string error;
    EXPECT_FALSE(engine::DecodeImage(c.bytes, "picture", image, &error)) << c.name;
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.name << ": " << error;
  }
}

// The checks before decoding refuse damage only: a JPEG as an encoder writes it (its
// Huffman tables in full) decodes.
TEST(ImageFile, JpegFromAnEncoderDecodes) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) rgb.insert(rgb.end(), {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 15), 128});
  std::vector<uint8_t> jpeg;
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  ASSERT_NE(stbi_write_jpg_to_func(append, &jpeg, 24, 16, 3, rgb.data(), 90), 0);
  engine::ImageRgba image;
  std::string error;
  ASSERT_TRUE(engine::DecodeImage(jpeg, "picture.jpg", image, &error)) << error;
  EXPECT_EQ(image.width, 24);
  EXPECT_EQ(image.height, 16);
}

}  // namespace
