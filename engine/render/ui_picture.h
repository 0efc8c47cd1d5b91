#pragma once
// A UI picture made ready for the GPU: read, decoded, its colours premultiplied by alpha
// (the UI blends premultiplied) and its smaller levels averaged down, so uploading it is
// only copying. Preparing a large sprite sheet is the slow part of showing the first screen
// (a 2048 x 2608 atlas takes a tenth of a second and more), so it can run on a worker thread
// while the window and the game start: `Preload` begins it, and the UI pass's `TakeOrPrepare`
// picks the result up, or prepares the picture itself when nobody preloaded it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct UiPicture {
  struct Level {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA, premultiplied, rows from the top
  };
  std::vector<Level> levels;  // the picture, then each level half the last (down to 1 x 1)
  std::string error;          // why there are no levels

  bool ok() const { return !levels.empty(); }
  // Reads and prepares the picture resource ("UI/Atlas" is assets/UI/Atlas.png). Safe on
  // any thread: it logs nothing (the error says what went wrong).
  static UiPicture Prepare(std::string_view resourcePath);
  // Starts preparing it on a worker thread; a second call for the same path does nothing.
  static void Preload(std::string_view resourcePath);
  // The preloaded picture (waiting for the worker if it is not done), else prepared now.
  static UiPicture TakeOrPrepare(std::string_view resourcePath);
};

}  // namespace engine
