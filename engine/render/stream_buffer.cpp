#include "engine/render/stream_buffer.h"

#include <algorithm>

namespace engine {

void StreamToBuffer(GLenum target, size_t& capacity, const void* data, size_t bytes) {
  if (bytes == 0) return;
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  // Storage without data orphans the old one (still read by queued draws) instead of
  // overwriting it in place.
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine
