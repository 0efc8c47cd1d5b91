/*
 * Draws a frame with OpenGL from the registered components. Render collects the mesh renderers
 * into items_ once, makes the shadow and projector maps, then runs RenderCamera for the cameras
 * with a render texture and, after them, for those of the window; the UI goes on top and the
 * result is copied to the window. Meshes, textures, shader programs and target buffers are created
 * at first need, cached, and released by Shutdown. Init has to succeed first, with a GL context
 * current. The drawing steps rely on GL state set by the steps before them, so their order
 * matters.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/start_timeline.h"
#include "engine/core/render_texture.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/projector.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_sources.h"
#include "engine/render/stream_buffer.h"
#include "engine/render/ui_render_pass.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/render/vertex_attributes.h"
#include "engine/resources/resources.h"
#include "engine/render/quality_settings.h"

namespace engine {
namespace {

// Each instance is eight vec4 attributes from location 4: the model matrix's four
// columns, then colour, emission, params and the texture offset and scale.
constexpr auto kInstanceAttributes = [] {
  std::array<VertexAttribute, 8> attributes{};
  // Attribute i sits at location 4 + i and byte offset i * 16: the colour, i = 4, is at location 8
  // and offset 64.
  for (size_t i = 0; i < attributes.size(); ++i) attributes[i] = {static_cast<GLuint>(4 + i), 4, i * 4 * sizeof(float)};
  return attributes;
}();

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() { Shutdown(); }

// ready_ makes a second run do nothing, as the destructor calls this again after an explicit
// Shutdown. Handles and sizes are zeroed so that a later Init starts afresh and no stale name is
// used.
void Renderer::Shutdown() {
  if (!ready_) return;
  ready_ = false;
  for (auto& [mesh, gpu] : meshes_) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
  }
  for (auto& [path, texture] : textures_)
    if (texture) glDeleteTextures(1, &texture);
  if (ui_) ui_->Shutdown();
  // The drawer installed by Init captures this, so it must be withdrawn before the renderer goes
  // away.
  UiDrawList::SetEffectDrawer(nullptr);
  for (auto& [id, target] : renderTargets_) DeleteTargetBuffers(target);
  renderTargets_.clear();
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &effectBuffer_);
  glDeleteVertexArrays(1, &effectVao_);
  if (sceneFbo_) {
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteRenderbuffers(1, &sceneColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    glDeleteFramebuffers(1, &resolveFbo_);
    glDeleteRenderbuffers(1, &resolveColor_);
    glDeleteFramebuffers(1, &cameraFbo_);
    glDeleteTextures(1, &cameraColor_);
    glDeleteRenderbuffers(1, &cameraDepth_);
  }
  resolveFbo_ = resolveColor_ = cameraFbo_ = cameraColor_ = cameraDepth_ = 0;
  cameraWidth_ = cameraHeight_ = 0;
  targetSmooth_ = false;
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  emptyVao_ = 0;
  smoothEdges_.Release();
  if (shadowFbo_) {
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
  }
  if (projectorFbo_) {
    glDeleteFramebuffers(1, &projectorFbo_);
    glDeleteTextures(1, &projectorTexture_);
  }
  projectorFbo_ = projectorTexture_ = 0;
  projectorSize_ = 0;
  meshes_.clear();
  textures_.clear();
  for (GlProgram& program : litVariants_) program.Release();
  lit_ = nullptr;
  depth_.Release();
  effect_.Release();
  sceneFbo_ = sceneColor_ = sceneDepth_ = shadowFbo_ = shadowTexture_ = 0;
  instanceBuffer_ = effectBuffer_ = effectVao_ = 0;
  instanceCapacity_ = effectCapacity_ = 0;
  shadowSize_ = 0;
  targetSamples_ = -1;
}

bool Renderer::Init(std::string* error) {
  // The 3D programs are built at first use (DepthProgram, EffectProgram, ...), so a start
  // compiles only what its first frame draws: on a software renderer each costs
  // milliseconds. BuildEveryProgram builds them all (the render tests check every one).
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceBuffer_);
  BuildEffectBuffers();
  // items_, order_ and instances_ are only cleared between uses, so they allocate again just when
  // a frame outgrows the room reserved here.
  items_.reserve(512);
  order_.reserve(512);
  instances_.reserve(512);
  blended_.reserve(8192);
  glowing_.reserve(8192);
  ui_ = std::make_unique<UiRenderPass>();
  if (!ui_->Init(error)) return false;
  ui_->SetRenderTargetTextures([this](uint32_t id) { return RenderTextureColor(id); });
  UiDrawList::SetEffectDrawer([this](GameObject& root, const UiCallbackContext& context) { DrawUiEffect(root, context); });
  ready_ = true;
  return true;
}

void Renderer::SetViewport(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

// Gives the mesh's GPU buffers, creating them at the first call. The cache is keyed by the address
// of the MeshData, so the data must stay in place and unchanged while the renderer uses it; later
// edits are not uploaded.
Renderer::GpuMesh* Renderer::Upload(const MeshData* mesh) {
  if (auto it = meshes_.find(mesh); it != meshes_.end()) return &it->second;
  GpuMesh gpu;
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glGenBuffers(1, &gpu.ibo);
  // The vertex array records the attribute pointers and the index buffer, so it is bound before
  // both are set, and unbound at the end before other code can bind an index buffer into it.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)), mesh->vertices.data(),
               GL_STATIC_DRAW);
  static constexpr std::array<VertexAttribute, 4> kMeshAttributes{{
      {0, 3, offsetof(MeshVertex, position)},
      {1, 3, offsetof(MeshVertex, normal)},
      {2, 3, offsetof(MeshVertex, smoothNormal)},
      {3, 2, offsetof(MeshVertex, uv)},
  }};
  SetVertexAttributes(sizeof(MeshVertex), kMeshAttributes);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
               GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
  glBindVertexArray(0);
  return &meshes_.emplace(mesh, gpu).first->second;
}

// Gives the GL texture for a resource path, loaded at first use, or 0 when the path is empty or
// the picture can't be found or read. The draw methods take 0 as untextured and set uUseTexture to
// 0.
GLuint Renderer::Texture(const std::string& path) {
  if (path.empty()) return 0;
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  GLuint texture = 0;
  static constexpr std::array<std::string_view, 2> kExtensions{".png", ".jpg"};
  if (auto file = Resources::Locate(path, kExtensions)) {
    ImageRgba image;
    std::string error;
    if (LoadImageFile(*file, image, &error)) {
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      // Pictures are stored top row first; texture coordinates start at the bottom.
      std::vector<uint8_t> flipped(image.pixels.size());
      size_t row = static_cast<size_t>(image.width) * 4;
      for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.pixels[static_cast<size_t>(y) * row], row, &flipped[static_cast<size_t>(image.height - 1 - y) * row]);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
      // The minifying filter below reads mipmaps; without them the texture would be incomplete and
      // sample as black.
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
      Log::Error("Texture {}", error);
    }
  } else {
    Log::Error("Texture \"{}\" not found", path);
  }
  textures_.emplace(path, texture);  // a failure is remembered, and logged once
  return texture;
}

// Builds the frame's draw list, shared by the cameras drawn in it. Renderers without a MeshFilter,
// or whose mesh the library doesn't give, are left out. The items point into the components and
// the library, so they are good for this frame only.
void Renderer::CollectItems() {
  items_.clear();
  for (MeshRenderer* renderer : RenderRegistry<MeshRenderer>::All()) {
    GameObject* object = renderer->gameObject();
    auto* filter = object->GetComponent<MeshFilter>();
    if (filter == nullptr) continue;
    const MeshData* mesh = MeshLibrary::Shared().Get(filter->mesh);
    if (mesh == nullptr) continue;
    DrawItem item{};
    item.mesh = mesh;
    item.material = &renderer->material;
    item.renderer = renderer;
    item.texture = Texture(renderer->material.texture);
    item.model = renderer->transform()->localToWorldMatrix();
    // A bounding sphere: the box's centre in the world, and half its diagonal times the largest
    // axis scale. A unit cube scaled by (1, 2, 1) gets 0.866 * 2 = 1.73. abs() is there for
    // mirrored objects, whose scale is negative.
    Vector3 localCenter = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
    item.center = Vector3(item.model * Vector4(localCenter, 1.0f));
    Vector3 scale = renderer->transform()->lossyScale();
    float maxScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    item.radius = glm::length(mesh->boundsMax - mesh->boundsMin) * 0.5f * maxScale;
    item.layer = object->layer();
    item.castShadows = renderer->castShadows && !renderer->material.transparent;
    item.receiveShadows = renderer->receiveShadows;
    item.receiveProjector = renderer->receiveShadows;  // narrowed by the projector's layers each frame
    items_.push_back(item);
  }
}

void Renderer::FillInstance(Instance& out, const DrawItem& item) {
  std::copy_n(glm::value_ptr(item.model), 16, out.model);
  const Material& m = *item.material;
  std::copy_n(glm::value_ptr(m.color), 4, out.color);
  std::copy_n(glm::value_ptr(m.emission), 4, out.emission);
  out.params[0] = m.smoothness;
  out.params[1] = m.metallic;
  out.params[2] = m.unlit ? 1.0f : 0.0f;
  // Two flags share one float: 0 is neither, 1 receives shadows, 2 receives the projector, 3 both.
  out.params[3] = (item.receiveShadows ? 1.0f : 0.0f) + (item.receiveProjector ? 2.0f : 0.0f);
  out.uvTransform[0] = m.textureOffset.x;
  out.uvTransform[1] = m.textureOffset.y;
  out.uvTransform[2] = m.textureScale.x;
  out.uvTransform[3] = m.textureScale.y;
}

// Draws count copies of a mesh in one call, with their data streamed into the one shared buffer.
// The instance attributes are set anew each time because every mesh has its own vertex array, and
// they take the buffer bound to GL_ARRAY_BUFFER at that moment; binding a vertex array leaves that
// binding alone.
void Renderer::DrawInstances(GpuMesh& mesh, const Instance* instances, int count) {
  // Eight attributes of four floats make 128 bytes; a field added to Instance needs its place in
  // kInstanceAttributes too.
  static_assert(sizeof(Instance) == kInstanceAttributes.size() * 4 * sizeof(float));
  if (count <= 0) return;
  size_t bytes = static_cast<size_t>(count) * sizeof(Instance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  StreamToBuffer(GL_ARRAY_BUFFER, instanceCapacity_, instances, bytes);
  glBindVertexArray(mesh.vao);
  SetVertexAttributes(sizeof(Instance), kInstanceAttributes, 1);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
  ++stats_.drawCalls;
  stats_.instances += count;
}

// A negative quality_.msaaSamples leaves the choice to QualitySettings, where only Msaa4x gives
// samples. Values of 0 and 1 both mean no multisampling and come back as 0.
int Renderer::Samples() const {
  if (quality_.msaaSamples >= 0) return quality_.msaaSamples > 1 ? quality_.msaaSamples : 0;
  return QualitySettings::Current().antiAliasing == AntiAliasing::Msaa4x ? 4 : 0;
}

bool Renderer::SmoothEdges() const {
  // An explicit sample count, even 0, turns the edge pass off.
  return quality_.msaaSamples < 0 && QualitySettings::Current().antiAliasing == AntiAliasing::SmoothEdges;
}

// Multisampling forces the full size. Otherwise a positive quality_.renderScale wins over
// QualitySettings, and the result is held between 0.25 and 1: 0.1 becomes 0.25.
float Renderer::RenderScale() const {
  if (Samples() > 0) return 1.0f;
  const float scale = quality_.renderScale > 0.0f ? quality_.renderScale : QualitySettings::Current().renderScale;
  return std::clamp(scale, 0.25f, 1.0f);
}

namespace {

// A colour texture of width x height, read with linear filtering and clamped edges.
void AllocateColorTexture(GLuint texture, int width, int height) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Tests the framebuffer bound at the call, so it has to follow the attachments directly. A failure
// is logged and the frame goes on.
void CheckComplete(const char* what) {
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("Renderer: the {} target is incomplete", what);
}

}  // namespace

// Gives the frame its buffers. sceneFbo_ has the screen's size and receives the UI, resolveFbo_
// takes its resolved copy, and cameraFbo_ holds the cameras' picture when that is to be smoothed
// or stretched. GL names are generated once, while storage is allocated again when the sizes,
// sample count or smoothing differ from the stored ones.
void Renderer::EnsureTargets() {
  int samples = Samples();
  const bool smooth = SmoothEdges();
  const float scale = RenderScale();
  // 1280 x 720 at scale 0.5 gives 640 x 360; the floor of 1 keeps a tiny window from asking for an
  // empty texture.
  const int cameraWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
  const int cameraHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
  if (sceneFbo_ && targetWidth_ == width_ && targetHeight_ == height_ && targetSamples_ == samples && targetSmooth_ == smooth &&
      cameraWidth_ == cameraWidth && cameraHeight_ == cameraHeight) {
    return;
  }
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
    glGenFramebuffers(1, &resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glGenFramebuffers(1, &cameraFbo_);
    glGenTextures(1, &cameraColor_);
    glGenRenderbuffers(1, &cameraDepth_);
  }
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::min(samples, static_cast<int>(maxSamples));
  glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
  // With 0 samples this allocates ordinary single-sampled storage, so one path serves both cases.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  CheckComplete("scene");
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  targetWidth_ = width_;
  targetHeight_ = height_;
  targetSamples_ = samples;
  targetSmooth_ = smooth;
  cameraWidth_ = cameraWidth;
  cameraHeight_ = cameraHeight;
  if (OwnCameraTarget()) {
    // Smoothing and stretching read the cameras' picture as a texture. At the screen's
    // size it shares the scene's depth (single-sampled, as both go without multisampling).
    const bool smaller = cameraWidth != width_ || cameraHeight != height_;
    AllocateColorTexture(cameraColor_, cameraWidth, cameraHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, cameraFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cameraColor_, 0);
    if (smaller) {
      glBindRenderbuffer(GL_RENDERBUFFER, cameraDepth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, cameraWidth, cameraHeight);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, smaller ? cameraDepth_ : sceneDepth_);
    CheckComplete("camera");
  }
}

// Runs the edge pass from source into the framebuffer the caller has bound. The tests that could
// drop parts of its triangle are turned off first; depth writes and the depth test are put back at
// the end.
void Renderer::DrawSmoothedEdges(GLuint source, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_FALSE);
  SmoothEdgesProgram().Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  smoothEdges_.Set("uScene", 0);
  smoothEdges_.Set("uTexel", Vector2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
  // The triangle has no vertex data, but a core profile refuses to draw without a bound vertex
  // array, so an empty one is used.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

// Brings the cameras' picture from cameraFbo_ into sceneFbo_ and leaves sceneFbo_ bound. At full
// size the edge pass does the copying itself.
void Renderer::ComposeCameraPicture() {
  if (cameraWidth_ == width_ && cameraHeight_ == height_) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    DrawSmoothedEdges(cameraColor_, width_, height_);
    return;
  }
  // A smaller picture is stretched with linear filtering, which blends its pixels' steps
  // as the edge pass would; smoothing it first as well only blurred it.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, cameraFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
  // Only colour is copied, as GL refuses linear filtering for a blit that includes depth or
  // stencil.
  glBlitFramebuffer(0, 0, cameraWidth_, cameraHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
}

GlProgram& Renderer::LitVariant(int shadowMode, bool projector, bool pointLights) {
  shadowMode = std::clamp(shadowMode, 0, 2);
  // The index packs the three choices into 0 to 11: shadow mode 2 with a projector and no point
  // lights gives (2 * 2 + 1) * 2 + 0 = 10.
  GlProgram& program = litVariants_[static_cast<size_t>((shadowMode * 2 + (projector ? 1 : 0)) * 2 + (pointLights ? 1 : 0))];
  program.BuildOnce("lit", shaders::kLitVertex, shaders::kLitFragment,
                    fmt::format("#define SHADOW_MODE {}\n#define USE_PROJECTOR {}\n#define USE_POINT_LIGHTS {}\n", shadowMode,
                                projector ? 1 : 0, pointLights ? 1 : 0));
  return program;
}

GlProgram& Renderer::DepthProgram() {
  depth_.BuildOnce("depth", shaders::kDepthVertex, shaders::kDepthFragment);
  return depth_;
}

GlProgram& Renderer::EffectProgram() {
  effect_.BuildOnce("effect", shaders::kEffectVertex, shaders::kEffectFragment);
  return effect_;
}

GlProgram& Renderer::SmoothEdgesProgram() {
  smoothEdges_.BuildOnce("smooth edges", shaders::kSmoothEdgesVertex, shaders::kSmoothEdgesFragment);
  return smoothEdges_;
}

bool Renderer::BuildEveryProgram() {
  // In the lines below built() stands before the && so that one failed program doesn't keep the
  // rest from being compiled.
  bool all = true;
  for (int mode = 0; mode < 3; ++mode)
    for (bool projector : {false, true})
      for (bool pointLights : {false, true}) all = LitVariant(mode, projector, pointLights).built() && all;
  all = DepthProgram().built() && all;
  all = EffectProgram().built() && all;
  return SmoothEdgesProgram().built() && all;
}

// Decides whether a camera draws an item. Its layer must be in the culling mask, and when 32
// distances are set the layer's limit applies, 0 meaning none. The distance goes to the item's
// centre, either straight or along the view direction. With a limit of 50, an item 60 away at 45
// degrees from forward is dropped by the first measure but kept by the second, which gives about
// 42.
bool Renderer::Visible(const DrawItem& item, const Camera& camera) const {
  if (!InMask(camera.cullingMask, item.layer)) return false;
  if (camera.layerCullDistances.size() == 32) {
    float limit = camera.layerCullDistances[static_cast<size_t>(item.layer & 31)];
    if (limit > 0.0f) {
      Vector3 offset = item.center - camera.transform()->position();
      float distance = camera.layerCullSpherical ? glm::length(offset) : glm::dot(offset, camera.transform()->forward());
      if (distance > limit) return false;
    }
  }
  return true;
}

// Uploads the light, shadow and projector values of the lit shader. The program must already be in
// use, because the glUniform calls at the end act on the current one, and the frame's maps must be
// drawn, because their matrices and sizes are read here. Without a sun the light colour is black,
// so the direction set then has no weight.
void Renderer::SetLighting(GlProgram& program, const Camera& camera, const Light* sun) {
  program.Set("uCameraPos", camera.transform()->position());
  Color ambient = RenderSettings::ambientLight();
  program.Set("uAmbient", Vector3(ambient));
  if (sun != nullptr) {
    program.Set("uLightDir", sun->transform()->forward());
    program.Set("uLightColor", Vector3(sun->color) * sun->intensity);
    program.Set("uShadowStrength", sun->shadowStrength);
  } else {
    program.Set("uLightDir", Vector3{0, -1, 0});
    program.Set("uLightColor", Vector3{0.0f});
  }
  program.Set("uLightViewProj", lightViewProj_);
  // The depth bias in world units, whatever the map's depth range.
  program.Set("uShadowBias", (sun != nullptr ? sun->shadowBias : 0.02f) * 2.0f / std::max(shadowDepthRange_, 1e-3f));
  program.Set("uNormalOffset", shadowTexelWorld_ * 1.5f);
  program.Set("uShadowTexel", Vector2{1.0f / static_cast<float>(std::max(shadowSize_, 1))});
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowValid_ ? shadowTexture_ : 0);
  program.Set("uShadowMap", 1);
  // Unit 0 has to be active again from here on: the draw methods bind each item's texture without
  // choosing a unit.
  glActiveTexture(GL_TEXTURE0);
  program.Set("uTexture", 0);

  int points = 0;
  std::array<Vector4, 4> pos{};
  std::array<Vector3, 4> col{};
  for (const Light* light : Light::allLights()) {
    // The arrays hold four lights, so the first four point lights in the list count and later ones
    // are passed over. The range travels in w, kept above 0.
    if (light->type != LightType::Point || points == 4) continue;
    pos[static_cast<size_t>(points)] = Vector4(light->transform()->position(), std::max(light->range, 0.01f));
    col[static_cast<size_t>(points)] = Vector3(light->color) * light->intensity;
    ++points;
  }
  if (projector_ != nullptr) {
    program.Set("uProjectorViewProj", projectorViewProj_);
    program.Set("uProjectorColor", projector_->shadowColor);
    program.Set("uProjectorTexel", Vector2{1.0f / static_cast<float>(std::max(projectorSize_, 1))});
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, projectorTexture_);
    program.Set("uProjectorMap", 2);
    glActiveTexture(GL_TEXTURE0);
  }
  program.Set("uPointCount", points);
  glUniform4fv(program.Location("uPointPos"), 4, glm::value_ptr(pos[0]));
  glUniform3fv(program.Location("uPointColor"), 4, glm::value_ptr(col[0]));
}

// Draws the solid items with one instanced call per pair of mesh and texture. Sorting by that pair
// brings equal ones together, and each run of equal keys becomes a batch. Colour and the other
// material values travel per instance, so ten crates with one mesh, one texture and ten tints are
// a single call. The depth test settles what hides what, so the sorting may ignore distance.
void Renderer::DrawOpaque(const Camera& camera) {
  order_.clear();
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const DrawItem& item = items_[static_cast<size_t>(i)];
    if (!item.material->transparent && Visible(item, camera)) order_.push_back(i);
  }
  auto key = [&](int i) {
    const DrawItem& item = items_[static_cast<size_t>(i)];
    return std::pair{item.mesh, item.texture};
  };
  std::sort(order_.begin(), order_.end(), [&](int a, int b) { return key(a) < key(b); });
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);  // single-sided planes and quads show from both sides
  lit_->Set("uTransparent", 0);
  lit_->Set("uFlat", 0);
  lit_->Set("uGrow", 0.0f);
  for (size_t start = 0; start < order_.size();) {
    auto batch = key(order_[start]);
    instances_.clear();
    size_t end = start;
    for (; end < order_.size() && key(order_[end]) == batch; ++end) {
      instances_.emplace_back();
      FillInstance(instances_.back(), items_[static_cast<size_t>(order_[end])]);
    }
    lit_->Set("uUseTexture", batch.second ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, batch.second);
    DrawInstances(*Upload(batch.first), instances_.data(), static_cast<int>(instances_.size()));
    start = end;
  }
}

// Draws outlines over the solid items, with the depth test off. Pass 0 writes only the stencil,
// setting 1 wherever a target covers the picture; pass 1 adds a faint wide halo for high profiles
// and pass 2 the hull, both only where the stencil is not 1. Marking the targets of all outlines
// first keeps one outline from painting over another's body.
void Renderer::DrawOutlines(const Camera& camera) {
  const auto& outlines = RenderRegistry<Outline>::All();
  bool any = std::any_of(outlines.begin(), outlines.end(), [](Outline* o) { return o->on; });
  if (!any) return;
  // Pass 1: mark every outlined body in the stencil. Pass 2: grown hulls where unmarked.
  glEnable(GL_STENCIL_TEST);
  // glClear obeys the stencil write mask, which RenderCamera has set to 0xFF.
  glClear(GL_STENCIL_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  lit_->Set("uFlat", 1);
  lit_->Set("uUseTexture", 0);
  lit_->Set("uTransparent", 0);
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 0) {
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else {
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
      // The hull marks its pixels, so where hulls overlap a pixel is blended once. The halo leaves
      // the stencil alone; otherwise the hull drawn after it would be shut out.
      glStencilOp(GL_KEEP, GL_KEEP, pass == 1 ? GL_KEEP : GL_REPLACE);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    for (Outline* outline : outlines) {
      if (!outline->on) continue;
      const OutlineProfile& profile = outline->profile;
      bool high = profile.quality == OutlineQuality::High;
      if (pass == 1 && !high) continue;  // the soft halo belongs to the high profile
      // A width of 0.04 gives a halo grown by 0.088, at 0.35 of the alpha, and a hull grown by
      // 0.04.
      float grow = pass == 0 ? 0.0f : (pass == 1 ? profile.width * 2.2f : profile.width);
      Color color = profile.color;
      if (pass == 1) color.w *= 0.35f;
      lit_->Set("uGrow", grow);
      for (const Ref<MeshRenderer>& ref : outline->targets()) {
        MeshRenderer* renderer = ref.Get();
        // The target list is kept between frames, so a renderer in it may since have been
        // destroyed or disabled.
        if (renderer == nullptr || !renderer->isActiveAndEnabled()) continue;
        auto* filter = renderer->gameObject()->GetComponent<MeshFilter>();
        const MeshData* mesh = filter ? MeshLibrary::Shared().Get(filter->mesh) : nullptr;
        if (mesh == nullptr) continue;
        Instance instance{};
        DrawItem item{};
        item.model = renderer->transform()->localToWorldMatrix();
        Material flat;
        flat.color = color;
        flat.emission = Color{0.0f};
        item.material = &flat;
        FillInstance(instance, item);
        DrawInstances(*Upload(mesh), &instance, 1);
      }
    }
  }
  // The see-through pass shares this program and expects ordinary shading, the depth test and
  // depth writes back.
  lit_->Set("uGrow", 0.0f);
  lit_->Set("uFlat", 0);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

// Draws see-through items one by one from the farthest centre to the nearest, as blending depends
// on order and batching by mesh would break it. They are still tested against the depth of the
// solid items but write none, so they do not cut each other out.
void Renderer::DrawTransparent(const Camera& camera) {
  order_.clear();
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const DrawItem& item = items_[static_cast<size_t>(i)];
    if (item.material->transparent && Visible(item, camera)) order_.push_back(i);
  }
  if (order_.empty()) return;
  Vector3 eye = camera.transform()->position();
  std::sort(order_.begin(), order_.end(), [&](int a, int b) {
    return glm::distance(items_[static_cast<size_t>(a)].center, eye) > glm::distance(items_[static_cast<size_t>(b)].center, eye);
  });
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  lit_->Set("uTransparent", 1);
  for (int index : order_) {
    const DrawItem& item = items_[static_cast<size_t>(index)];
    Instance instance{};
    FillInstance(instance, item);
    lit_->Set("uUseTexture", item.texture ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    // Far side first, then the near side, so a pane or bottle shows both faces.
    for (GLenum face : {GL_FRONT, GL_BACK}) {
      // Culling the front faces leaves the far side; which side is the front follows from
      // glFrontFace(GL_CW) in Render.
      glCullFace(face);
      DrawInstances(*Upload(item.mesh), &instance, 1);
    }
  }
  glDisable(GL_CULL_FACE);
  lit_->Set("uTransparent", 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws the collected items for one camera into fbo. Solid items come first to fill the depth
// buffer, outlines and see-through items go over them, and effects come last. lit_ is chosen here
// and the draw methods set uniforms on it, so they can't be called before this has picked a
// program.
void Renderer::RenderCamera(Camera& camera, const Light* sun, GLuint fbo, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, width, height);
  // glClear respects the write masks, so a mask left off by an earlier pass would keep old depth
  // or stencil values.
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  GLbitfield clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  // A camera that clears only depth keeps the colours already there, so it draws over the cameras
  // of lower depth.
  if (!camera.clearDepthOnly) {
    // A background of (1, 0.5, 0) with alpha 0.5 clears a render texture to (0.5, 0.25, 0, 0.5)
    // and the window's picture to (1, 0.5, 0, 1).
    const Color& bg = camera.backgroundColor;
    // A render texture keeps the background's alpha, premultiplied as the UI blends it,
    // so a model can stand on a see-through backdrop; the window is always opaque.
    if (camera.targetTexture != 0) glClearColor(bg.x * bg.w, bg.y * bg.w, bg.z * bg.w, bg.w);
    else glClearColor(bg.x, bg.y, bg.z, 1.0f);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  glClear(clear);
  int shadowMode = 0;
  // Mode 2 needs both a sun with soft shadows and a ShadowMode() of 2. Any other sun with a valid
  // map gets 1; without a sun or a map it stays 0.
  if (shadowValid_ && sun != nullptr) shadowMode = (sun->shadows == LightShadows::Soft && ShadowMode() == 2) ? 2 : 1;
  const bool pointLights = std::any_of(Light::allLights().begin(), Light::allLights().end(),
                                       [](const Light* light) { return light->type == LightType::Point; });
  lit_ = &LitVariant(shadowMode, projector_ != nullptr, pointLights);
  lit_->Use();
  lit_->Set("uViewProj", camera.projectionMatrix() * camera.worldToCameraMatrix());
  SetLighting(*lit_, camera, sun);
  DrawOpaque(camera);
  DrawOutlines(camera);
  DrawTransparent(camera);
  DrawEffects(camera);
}

void Renderer::Render() {
  if (!ready_ || width_ <= 0) return;
  stats_.drawCalls = 0;
  stats_.instances = 0;
  ++stats_.frames;
  StartTimeline::Mark("first drawing begins");  // the start's first frame: its game part is done
  EnsureTargets();
  CollectItems();
  // Our meshes wind with the cross product outwards, which a left-handed view shows
  // clockwise on screen.
  glFrontFace(GL_CW);

  const Light* sun = nullptr;
  for (const Light* light : Light::allLights())
    if (light->type == LightType::Directional) {
      sun = light;
      break;
    }
  // A page painting the whole window opaque (the menus' backdrop) hides the cameras'
  // picture: the window's cameras are not drawn under it, nor the shadows only they use.
  const auto& cameras = Camera::allCameras();
  const bool hiddenByUi = UiDrawList::ScreenHiddenByUi(width_, height_);
  const bool anyTargetCamera = std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->offscreen && c->targetTexture != 0; });
  if (!hiddenByUi || anyTargetCamera) {
    RenderShadowMap(sun);
    RenderProjectorMap();
  }

  // Cameras in rising depth.
  const bool ownTarget = OwnCameraTarget();
  const GLuint cameraFbo = ownTarget ? cameraFbo_ : sceneFbo_;
  glBindFramebuffer(GL_FRAMEBUFFER, cameraFbo);
  glViewport(0, 0, cameraWidth_, cameraHeight_);
  const bool anyWindowCamera = std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->offscreen && c->targetTexture == 0; });
  // With no camera to clear the target, it would still hold an earlier picture.
  if (!anyWindowCamera) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  std::array<Camera*, 16> sorted{};
  // At most 16 cameras take part in a frame; the fixed array needs no allocation.
  size_t count = std::min(cameras.size(), sorted.size());
  std::copy_n(cameras.begin(), count, sorted.begin());
  // Insertion sort: stable, and no scratch memory.
  for (size_t i = 1; i < count; ++i)
    for (size_t j = i; j > 0 && sorted[j]->depth < sorted[j - 1]->depth; --j) std::swap(sorted[j], sorted[j - 1]);
  // These run before the UI pass so that it can show this frame's textures. They bind framebuffers
  // of their own, which is why RenderCamera binds the one it is given.
  RenderTargetCameras(sun, sorted.data(), count);
  if (hiddenByUi) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    for (size_t i = 0; i < count; ++i)
      if (!sorted[i]->offscreen && sorted[i]->targetTexture == 0) RenderCamera(*sorted[i], sun, cameraFbo, cameraWidth_, cameraHeight_);
    if (ownTarget) ComposeCameraPicture();
  }

  // The UI over the 3D picture, canvas by canvas.
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glViewport(0, 0, width_, height_);
  StartTimeline::Mark("first UI pass begins");  // the 3D picture of the start's first frame is drawn
  stats_.uiDrawCalls = ui_->DrawListsOnScreen(width_, height_);

  // The UI is drawn into the multisampled buffer too, so the resolve waits until it is done. GL
  // wants source and destination of equal size for a resolving blit.
  if (targetSamples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // A single-sampled scene is the picture itself: no copy before the window's.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, PictureFbo());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // True when the picture is offset in the window or smaller than it. A picture 1440 wide at
  // presentX_ 240 fills columns 240 to 1680 of a window 1920 wide, and the clear blackens the bars
  // on both sides.
  const bool pillarboxed = presentX_ != 0 || presentY_ != 0 || (drawableWidth_ > width_) || (drawableHeight_ > height_);
  if (pillarboxed) {
    glViewport(0, 0, std::max(drawableWidth_, width_), std::max(drawableHeight_, height_));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBlitFramebuffer(0, 0, width_, height_, presentX_, presentY_, presentX_ + width_, presentY_ + height_, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
}

// GL ignores the name 0, so buffers that were never made may be passed. The names stay in the
// struct, so the caller has to drop the entry afterwards.
void Renderer::DeleteTargetBuffers(TargetBuffers& target) {
  glDeleteFramebuffers(1, &target.fbo);
  glDeleteTextures(1, &target.color);
  glDeleteRenderbuffers(1, &target.depth);
  glDeleteFramebuffers(1, &target.sampledFbo);
  glDeleteRenderbuffers(1, &target.sampledColor);
  glDeleteRenderbuffers(1, &target.sampledDepth);
}

// Draws the cameras whose render texture exists and that are due. Buffers are kept per texture id,
// so cameras that share a texture share them, and their storage is replaced when the size or the
// sample count changes.
void Renderer::RenderTargetCameras(const Light* sun, Camera* const* cameras, size_t count) {
  // Released render textures give their GL side back.
  for (auto it = renderTargets_.begin(); it != renderTargets_.end();) {
    int w = 0, h = 0;
    if (RenderTexture::Size(it->first, w, h)) {
      ++it;
      continue;
    }
    DeleteTargetBuffers(it->second);
    it = renderTargets_.erase(it);
  }
  for (size_t i = 0; i < count; ++i) {
    Camera& camera = *cameras[i];
    int w = 0, h = 0;
    if (camera.offscreen || !RenderTexture::Size(camera.targetTexture, w, h)) continue;
    // A camera on demand without a request is skipped, and its texture keeps the picture it last
    // received.
    if (camera.renderOnDemand && !camera.TakeRenderRequest()) continue;
    TargetBuffers& target = renderTargets_[camera.targetTexture];
    const int samples = Samples();
    if (target.width != w || target.height != h || target.samples != samples) {
      if (target.fbo == 0) {
        glGenFramebuffers(1, &target.fbo);
        glGenTextures(1, &target.color);
        glGenRenderbuffers(1, &target.depth);
        glGenFramebuffers(1, &target.sampledFbo);
        glGenRenderbuffers(1, &target.sampledColor);
        glGenRenderbuffers(1, &target.sampledDepth);
      }
      glBindTexture(GL_TEXTURE_2D, target.color);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
      glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
      // A multisampled camera draws into renderbuffers of its own; the blit below resolves them
      // into the ordinary texture that RenderTextureColor gives out.
      if (samples > 0) {
        glBindRenderbuffer(GL_RENDERBUFFER, target.sampledColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, target.sampledDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, target.sampledFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.sampledColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.sampledDepth);
      }
      target.width = w;
      target.height = h;
      target.samples = samples;
    }
    if (samples == 0) {
      RenderCamera(camera, sun, target.fbo, w, h);
      continue;
    }
    RenderCamera(camera, sun, target.sampledFbo, w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.sampledFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

// Gives 0 for an id no camera has drawn to yet, or whose buffers were deleted after its release.
GLuint Renderer::RenderTextureColor(uint32_t id) const {
  auto it = renderTargets_.find(id);
  return it == renderTargets_.end() ? 0 : it->second.color;
}

// Reads back the last picture of a render texture with its alpha; without one it returns false and
// leaves out untouched. It reads fbo rather than sampledFbo, as glReadPixels refuses a
// multisampled framebuffer.
bool Renderer::ReadRenderTexture(uint32_t id, ImageRgba& out) {
  auto it = renderTargets_.find(id);
  if (!ready_ || it == renderTargets_.end()) return false;
  const TargetBuffers& target = it->second;
  out.width = target.width;
  out.height = target.height;
  out.pixels.resize(static_cast<size_t>(target.width) * target.height * 4);
  std::vector<uint8_t> raw(out.pixels.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const size_t row = static_cast<size_t>(target.width) * 4;
  // GL delivers the bottom row first while images are stored top row first, so rows are mirrored:
  // of 100, row 99 becomes row 0.
  for (int y = 0; y < target.height; ++y)
    std::copy_n(&raw[static_cast<size_t>(target.height - 1 - y) * row], row, &out.pixels[static_cast<size_t>(y) * row]);
  return true;
}

// Copies out the picture as it was before the window's bars were added, so it has the picture's
// size and not the window's. It draws nothing itself: call it after Render and before another
// SetViewport, since the size comes from width_ and height_.
bool Renderer::ReadPixels(ImageRgba& out) {
  if (!ready_ || width_ <= 0) return false;
  out.width = width_;
  out.height = height_;
  out.pixels.resize(static_cast<size_t>(width_) * height_ * 4);
  std::vector<uint8_t> raw(out.pixels.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, PictureFbo());
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::copy_n(&raw[static_cast<size_t>(height_ - 1 - y) * row], row, &out.pixels[static_cast<size_t>(y) * row]);
  for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;  // the window shows no transparency
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

}  // namespace engine
