// Puts screenshots side by side on one sheet, each shrunk by a whole factor (box filter),
// in rows of COLUMNS with a dark margin of MARGIN pixels round them: the contact sheets in
// docs/screenshots (and, with one shot and no margin, a shot made smaller).
//
//   contact_sheet OUT.png COLUMNS SHRINK MARGIN IN.png...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/image_file.h"

namespace {

constexpr uint8_t kBackground[4] = {28, 30, 36, 255};

// The image shrunk `factor` times in each direction, each pixel the mean of its block.
engine::ImageRgba Shrink(const engine::ImageRgba& in, int factor) {
  engine::ImageRgba out;
  out.width = in.width / factor;
  out.height = in.height / factor;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const uint8_t* p = in.At(x * factor + dx, y * factor + dy);
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      }
      uint8_t* q = &out.pixels[(static_cast<size_t>(y) * out.width + x) * 4];
      for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>(sum[c] / (factor * factor));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png COLUMNS SHRINK MARGIN IN.png...\n");
    return 2;
  }
  const int columns = std::max(1, std::atoi(argv[2]));
  const int shrink = std::max(1, std::atoi(argv[3]));
  const int margin = std::max(0, std::atoi(argv[4]));
  std::vector<engine::ImageRgba> shots;
  int cellW = 0, cellH = 0;
  for (int i = 5; i < argc; ++i) {
    engine::ImageRgba image;
    std::string error;
    if (!engine::LoadImageFile(argv[i], image, &error)) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
      return 1;
    }
    shots.push_back(Shrink(image, shrink));
    cellW = std::max(cellW, shots.back().width);
    cellH = std::max(cellH, shots.back().height);
  }
  const int count = static_cast<int>(shots.size());
  const int cols = std::min(columns, count);
  const int rows = (count + cols - 1) / cols;
  engine::ImageRgba sheet;
  sheet.width = margin + cols * (cellW + margin);
  sheet.height = margin + rows * (cellH + margin);
  sheet.pixels.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
  for (size_t i = 0; i < sheet.pixels.size(); i += 4) std::copy(kBackground, kBackground + 4, &sheet.pixels[i]);
  for (int i = 0; i < count; ++i) {
    const int left = margin + (i % cols) * (cellW + margin);
    const int top = margin + (i / cols) * (cellH + margin);
    const engine::ImageRgba& shot = shots[static_cast<size_t>(i)];
    for (int y = 0; y < shot.height; ++y) {
      std::copy_n(shot.At(0, y), static_cast<size_t>(shot.width) * 4,
                  &sheet.pixels[(static_cast<size_t>(top + y) * sheet.width + left) * 4]);
    }
  }
  std::string error;
  if (!engine::WritePng(argv[1], sheet, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::printf("%s: %d shots, %d x %d\n", argv[1], count, sheet.width, sheet.height);
  return 0;
}
