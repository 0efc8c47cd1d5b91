/*
 * Draws UI lists with two programs, one for pictures and one for distance-field text, that share a
 * vertex layout and one pair of streamed buffers. Draw uploads a list's geometry, sets the blend
 * and program state, then walks the commands in order, setting the clip, resolving the texture and
 * issuing the draw call. Textures are cached by picture path or font id and live until Shutdown.
 * Init must succeed before anything is drawn, and a callback command may disturb GL state, so the
 * state is set again after each one.
 */
#include "engine/render/ui_render_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/start_timeline.h"
#include "engine/render/ui_picture.h"
#include "engine/render/image_file.h"
#include "engine/render/stream_buffer.h"
#include "engine/resources/resources.h"
#include "engine/ui/font.h"

namespace engine {

namespace {

// Both programs use this vertex stage. The attribute locations must match the ones Init points at
// UiVertex; the picture program simply ignores the outline values.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutlineColor;
layout(location = 4) in vec2 aEdge;  // outline width, extra softness (distance units)
uniform mat4 uCanvasToClip;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutlineColor;
out vec2 vEdge;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutlineColor = aOutlineColor;
  vEdge = aEdge;
  gl_Position = uCanvasToClip * vec4(aPosition, 0.0, 1.0);
}
)";

// Pictures are uploaded premultiplied, so a tint (premultiplied too) just multiplies.
constexpr const char* kUiImageFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Distance-field glyphs: 0.5 is the glyph's edge. The outline widens the shape by
// vEdge.x; the fill sits inside it. The edge is smoothed over one screen pixel (fwidth),
// so text is sharp at any scale, plus vEdge.y of extra softness for shadows.
constexpr const char* kUiTextFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutlineColor;
in vec2 vEdge;
layout(location = 0) out vec4 fragColor;
void main() {
  float d = texture(uTexture, vUv).r;
  float aa = max(fwidth(d) * 0.5, 1e-4) + vEdge.y;
  float fill = smoothstep(0.5 - aa, 0.5 + aa, d);
  float outer = 0.5 - vEdge.x;
  float shape = smoothstep(outer - aa, outer + aa, d);
  fragColor = mix(vOutlineColor, vColor, fill) * shape;
}
)";

// Makes a texture with a single level, so the minifying filter must be one without mipmaps; GL's
// default filter expects a full chain and would leave the texture incomplete. The new texture
// stays bound.
GLuint MakeTexture(GLint internalFormat, int width, int height, GLenum format, const void* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // GL assumes rows padded to 4 bytes by default. A one-channel atlas 5 pixels wide would then be
  // read 8 bytes per row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

UiRenderPass::~UiRenderPass() { Shutdown(); }

// Builds the programs and records the vertex layout once in the vertex array. The pass counts as
// ready only at the very end, so Draw does nothing until every step has succeeded.
bool UiRenderPass::Init(std::string* error) {
  if (!image_.Build("ui image", kUiVertex, kUiImageFragment, error)) return false;
  if (!text_.Build("ui text", kUiVertex, kUiTextFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  // glVertexAttribPointer captures the buffer bound at the time of the call, so the vertex buffer
  // has to be bound before the attributes are set.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Colours are four bytes, normalised so that 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, outlineColor)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, outline)));
  glBindVertexArray(0);
  // Commands without a texture sample this white pixel, so the shader's multiplication leaves just
  // the vertex colour.
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(GL_RGBA8, 1, 1, GL_RGBA, white);
  ready_ = true;
  return true;
}

// Needs the GL context still current, so call it before the window closes. A second call, such as
// the one from the destructor, returns at once because ready_ is already false.
void UiRenderPass::Shutdown() {
  if (!ready_) return;
  image_.Release();
  text_.Release();
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteTextures(1, &white_);
  for (auto& [path, texture] : images_) glDeleteTextures(1, &texture);
  for (auto& [id, font] : fonts_) glDeleteTextures(1, &font.texture);
  images_.clear();
  fonts_.clear();
  vao_ = vbo_ = ibo_ = white_ = 0;
  // The capacities describe the deleted buffers; left as they were, they would make a later Init's
  // new buffers start at the old size.
  vertexCapacity_ = indexCapacity_ = 0;
  ready_ = false;
}

// Returns the cached texture for a path, or prepares and uploads the picture on first use. That
// first use can block the GL thread until the preparation is finished. Returns 0 for a picture
// that could not be prepared.
GLuint UiRenderPass::ImageTexture(const std::string& path) {
  if (auto it = images_.find(path); it != images_.end()) return it->second;
  GLuint texture = 0;
  // Decoded, premultiplied and its smaller levels made off the GL thread (or preloaded by a
  // worker while the game started): uploading is only copying, level by level.
  StartTimeline::Mark("before the first UI picture");
  const UiPicture picture = UiPicture::TakeOrPrepare(path);
  StartTimeline::Mark("first UI picture prepared");
  if (picture.ok()) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top first, so v = 0 is the picture's top, as the draw list has it.
    for (size_t i = 0; i < picture.levels.size(); ++i) {
      const UiPicture::Level& level = picture.levels[i];
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   level.pixels.data());
    }
    // The chain has exactly these levels, and naming the last one keeps GL from expecting more
    // when it checks that the texture is complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(picture.levels.size() - 1));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    StartTimeline::Mark("first UI picture uploaded");
  } else {
    Log::Error("UI picture \"{}\": {}", path, picture.error);
  }
  images_.emplace(path, texture);  // a failure is remembered, and logged once
  return texture;
}

// Uploads the font's atlas on first use and again whenever its version differs from the uploaded
// one. A new id gets an entry with texture 0, which selects the first branch.
GLuint UiRenderPass::FontAtlasTexture(const Font& font, uint32_t id) {
  FontTexture& entry = fonts_[id];
  const FontAtlasImage& atlas = font.atlas();
  if (entry.texture == 0) {
    entry.texture = MakeTexture(GL_R8, atlas.width, atlas.height, GL_RED, atlas.pixels.data());
    entry.version = font.atlasVersion();
  } else if (entry.version != font.atlasVersion()) {
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Refills the existing storage in place, which relies on the atlas keeping the size it had at
    // the first upload.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width, atlas.height, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels.data());
    entry.version = font.atlasVersion();
  }
  return entry.texture;
}

// Finds the GL texture behind a command's reference. None gives the white pixel, while 0 means
// there is nothing to show, and Draw skips the command.
GLuint UiRenderPass::Resolve(const UiTexture& texture) {
  GLuint gl = 0;
  switch (texture.kind) {
    case UiTexture::Kind::None:
      return white_;
    case UiTexture::Kind::Image:
      gl = ImageTexture(texture.imagePath());
      break;
    case UiTexture::Kind::Font:
      if (const Font* font = texture.font()) gl = FontAtlasTexture(*font, texture.id);
      break;
    case UiTexture::Kind::RenderTarget:
      // The lookup runs on every draw and its result is not cached here, so a target whose texture
      // is replaced is picked up at once.
      if (renderTargetTexture_) gl = renderTargetTexture_(texture.id);
      break;
  }
  return gl;
}

// Sets everything the draw calls rely on except the scissor, which each command sets for itself.
// It leaves the text program in use, so the caller must not assume the picture program is active.
void UiRenderPass::BindState(const Matrix4& canvasToClip) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  // The source colour already contains its alpha, so it is added unscaled: white at alpha 0.5 over
  // 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  for (GlProgram* program : {&image_, &text_}) {
    program->Use();
    program->Set("uCanvasToClip", canvasToClip);
    program->Set("uTexture", 0);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
}

// Lists are drawn in the order given, so a later one covers an earlier one.
int UiRenderPass::DrawListsOnScreen(int width, int height) {
  int calls = 0;
  for (const UiDrawList* list : UiDrawList::ListsOnScreen()) calls += Draw(*list, width, height);
  return calls;
}

int UiRenderPass::Draw(const UiDrawList& list, int width, int height) {
  if (!ready_ || list.commands().empty() || width <= 0 || height <= 0) return 0;
  // A missing or negative scale falls back to one pixel per unit, which also avoids dividing by
  // zero below.
  const float scale = list.canvasScale > 0.0f ? list.canvasScale : 1.0f;
  // The canvas size follows from the window: 1080 pixels at scale 1.5 span 720 units, with the
  // origin at the bottom left.
  const Matrix4 canvasToClip = glm::ortho(0.0f, width / scale, 0.0f, height / scale, -1000.0f, 1000.0f);

  // Stream the frame's geometry, growing the buffers when it outgrows them.
  const auto vertices = list.vertices();
  const auto indices = list.indices();
  // The index buffer binding belongs to the vertex array, so the array is bound first; otherwise
  // the binding would land in whichever array was bound before.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  StreamToBuffer(GL_ARRAY_BUFFER, vertexCapacity_, vertices.data(), vertices.size_bytes());
  StreamToBuffer(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, indices.data(), indices.size_bytes());

  BindState(canvasToClip);
  int calls = 0;
  // Starts as null so that the first draw always selects its program, whatever BindState left in
  // use.
  const GlProgram* bound = nullptr;
  for (const UiDrawCommand& command : list.commands()) {
    if (command.clipped) {
      // Clips are canvas units from the bottom left, as the window's pixels are.
      const int x0 = static_cast<int>(std::floor(command.clip.min.x * scale));
      const int y0 = static_cast<int>(std::floor(command.clip.min.y * scale));
      const int x1 = static_cast<int>(std::ceil(command.clip.max.x * scale));
      const int y1 = static_cast<int>(std::ceil(command.clip.max.y * scale));
      glEnable(GL_SCISSOR_TEST);
      // glScissor rejects negative sizes, so an inverted clip becomes an empty one and hides
      // everything.
      glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // A callback draws its own content, with the scissor already set for it. Its draw calls are
    // not included in the returned count.
    if (command.callback >= 0) {
      UiCallbackContext context;
      context.canvasToClip = canvasToClip;
      context.viewportWidth = width;
      context.viewportHeight = height;
      context.clip = command.clip;
      context.clipped = command.clipped;
      context.elementToCanvas = command.elementToCanvas;
      list.callbacks()[static_cast<size_t>(command.callback)](context);
      BindState(canvasToClip);  // the callback may have changed anything
      bound = nullptr;
      continue;
    }
    if (command.indexCount == 0) continue;
    const GLuint texture = Resolve(command.texture);
    if (texture == 0) continue;  // a missing picture draws nothing rather than a white block
    const GlProgram* program = command.material == UiMaterial::Text ? &text_ : &image_;
    if (program != bound) {
      program->Use();
      bound = program;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    // With an index buffer bound, the last argument is a byte offset: first index 6 means 24
    // bytes.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(command.firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  // Returns to depth testing and writing without blending or clipping. Face culling and the
  // stencil test stay off, so a later pass that needs them must enable them.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  return calls;
}

}  // namespace engine
