#pragma once
// Writing data the GPU may still be drawing from (instances, effect vertices, UI lists),
// re-filled many times a frame. Each write first gives the buffer fresh storage, so the
// driver never waits for the draws that read the old contents: a renderer that draws on
// the processor otherwise finishes every queued draw before each write, and its threads
// sit idle between.
#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

// Replaces the contents of the buffer bound to `target` with `bytes` of `data`. `capacity`
// is the buffer's size, grown (doubling) when the data outgrows it.
void StreamToBuffer(GLenum target, size_t& capacity, const void* data, size_t bytes);

}  // namespace engine
