#pragma once
// The renderer's UI pass: draws the UiDrawLists on screen (one per canvas, in sort order)
// over the 3D picture. One streamed vertex and index buffer per list, one draw call per
// command, premultiplied alpha, scissor rectangles for clips; glyphs go through the
// distance-field program with outline and soft edge. Pictures and font atlases are
// uploaded on first use (fonts again when glyphs were added). Needs a current GL context.
#include <epoxy/gl.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/render/gl_program.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

class Font;

class UiRenderPass {
 public:
  UiRenderPass() = default;
  ~UiRenderPass();
  UiRenderPass(const UiRenderPass&) = delete;
  UiRenderPass& operator=(const UiRenderPass&) = delete;

  bool Init(std::string* error);
  void Shutdown();
  // The colour texture of a render target id (0 when it has none yet).
  void SetRenderTargetTextures(std::function<GLuint(uint32_t)> lookup) { renderTargetTexture_ = std::move(lookup); }

  // Draws every list on screen into the bound framebuffer of `width` x `height` pixels.
  // Returns the draw calls made.
  int DrawListsOnScreen(int width, int height);
  // Draws one list; its canvas units become pixels through list.canvasScale.
  int Draw(const UiDrawList& list, int width, int height);

 private:
  struct FontTexture {
    GLuint texture = 0;
    uint32_t version = 0;
  };
  GLuint Resolve(const UiTexture& texture);
  GLuint ImageTexture(const std::string& path);
  GLuint FontAtlasTexture(const Font& font, uint32_t id);
  void BindState(const Matrix4& canvasToClip);

  bool ready_ = false;
  GlProgram image_, text_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // bytes
  GLuint white_ = 0;
  std::map<std::string, GLuint, std::less<>> images_;
  std::unordered_map<uint32_t, FontTexture> fonts_;
  std::function<GLuint(uint32_t)> renderTargetTexture_;
};

}  // namespace engine
