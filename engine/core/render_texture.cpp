/*
 * Keeps a growing table of target sizes in which an id is the entry's index plus one, so the third
 * Create returns 3 for index 2.
 */
#include "engine/core/render_texture.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Entry {
  int width = 0, height = 0;
  bool alive = false;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;  // id - 1
  return entries;
}

}  // namespace

uint32_t RenderTexture::Create(int width, int height) {
  Entries().push_back({std::max(width, 1), std::max(height, 1), true});
  return static_cast<uint32_t>(Entries().size());
}

// The entry stays in the vector, since erasing it would shift the ids of later targets; 0, unknown
// and already released ids change nothing.
void RenderTexture::Release(uint32_t id) {
  if (id != 0 && id <= Entries().size()) Entries()[id - 1].alive = false;
}

bool RenderTexture::Size(uint32_t id, int& width, int& height) {
  if (id == 0 || id > Entries().size() || !Entries()[id - 1].alive) return false;
  width = Entries()[id - 1].width;
  height = Entries()[id - 1].height;
  return true;
}

}  // namespace engine
