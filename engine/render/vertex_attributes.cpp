#include "engine/render/vertex_attributes.h"

namespace engine {

void SetVertexAttributes(GLsizei stride, std::span<const VertexAttribute> attributes, GLuint divisor) {
  for (const VertexAttribute& attribute : attributes) {
    glEnableVertexAttribArray(attribute.location);
    glVertexAttribPointer(attribute.location, attribute.floats, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(attribute.offset));
    // A new vertex array starts at divisor 0, so only instance data sets one.
    if (divisor != 0) glVertexAttribDivisor(attribute.location, divisor);
  }
}

}  // namespace engine
