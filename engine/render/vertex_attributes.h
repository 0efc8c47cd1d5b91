#pragma once
// The layout of an interleaved record of floats (a mesh vertex, an effect vertex, one
// instance's data) told to the bound vertex array in one call, so each layout is written
// once as a table.
#include <epoxy/gl.h>

#include <cstddef>
#include <span>

namespace engine {

struct VertexAttribute {
  GLuint location;
  GLint floats;   // GL_FLOAT components
  size_t offset;  // bytes from the start of the record
};

// Enables and points every attribute at the bound GL_ARRAY_BUFFER, `stride` bytes per
// record. A non-zero divisor advances the attributes per instance instead of per vertex.
void SetVertexAttributes(GLsizei stride, std::span<const VertexAttribute> attributes, GLuint divisor = 0);

}  // namespace engine
