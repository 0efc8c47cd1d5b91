// The renderer's depth maps: the sun's shadow map, fitted each frame to the casters the
// camera can see, and the first projector's map of its casters for the blob shadow.
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/projector.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_registry.h"

namespace engine {
namespace {

// Shadow casters larger than this (floors, backdrops) do not widen the shadow map.
constexpr float kHugeCasterRadius = 30.0f;
// Shadows are drawn this far from the camera at most; the map covers no more.
constexpr float kShadowDistance = 40.0f;

// A depth-only render target of `size` squared (shadow and projector maps), made or
// resized only when the size changes.
void EnsureDepthTarget(GLuint& fbo, GLuint& texture, int& currentSize, int size) {
  if (currentSize == size) return;
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &texture);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  currentSize = size;
}

// Binds a depth map made by EnsureDepthTarget and clears it for opaque, two-sided casters.
void BeginDepthPass(GLuint fbo, int size) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, size, size);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace

int Renderer::ShadowMode() {
  switch (QualitySettings::Current().shadows) {
    case ShadowQuality::Disable: return 0;
    case ShadowQuality::HardOnly: return 1;
    case ShadowQuality::All: return 2;
  }
  return 2;
}

void Renderer::RenderShadowMap(const Light* sun) {
  shadowValid_ = false;
  if (sun == nullptr || sun->shadows == LightShadows::None || ShadowMode() == 0) return;
  int size = std::clamp(QualitySettings::ShadowMapSize(QualitySettings::Current().shadowResolution), 256, 4096);
  EnsureDepthTarget(shadowFbo_, shadowTexture_, shadowSize_, size);

  // Fit the light's box to the casters: across the light, their extent holds every shadow.
  Vector3 dir = sun->transform()->forward();
  Vector3 up = std::abs(dir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  Matrix4 view = glm::lookAtLH(Vector3{0.0f}, dir, up);
  Vector3 lo{1e30f}, hi{-1e30f};
  float deepest = -1e30f;
  bool any = false;
  for (const DrawItem& item : items_) {
    Vector3 c = Vector3(view * Vector4(item.center, 1.0f));
    deepest = std::max(deepest, c.z + item.radius);
    if (!item.castShadows || !InMask(sun->cullingMask, item.layer) || item.radius > kHugeCasterRadius) continue;
    lo = glm::min(lo, c - Vector3{item.radius});
    hi = glm::max(hi, c + Vector3{item.radius});
    any = true;
  }
  if (!any) return;
  // Across the light, keep only what the camera can see: the map's texels go where the
  // shadows are looked at.
  if (const Camera* camera = Camera::main()) {
    Matrix4 cameraToWorld = glm::inverse(camera->worldToCameraMatrix());
    float nearZ = camera->nearClipPlane, farZ = std::min(camera->farClipPlane, kShadowDistance);
    Vector2 seenLo{1e30f}, seenHi{-1e30f};
    for (float z : {nearZ, farZ}) {
      float halfH = camera->orthographic ? camera->orthographicSize : z * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
      float halfW = halfH * camera->aspect();
      for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
          Vector3 world = Vector3(cameraToWorld * Vector4(sx * halfW, sy * halfH, z, 1.0f));
          Vector3 l = Vector3(view * Vector4(world, 1.0f));
          seenLo = glm::min(seenLo, Vector2(l));
          seenHi = glm::max(seenHi, Vector2(l));
        }
    }
    lo.x = std::max(lo.x, seenLo.x);
    lo.y = std::max(lo.y, seenLo.y);
    hi.x = std::min(hi.x, seenHi.x);
    hi.y = std::min(hi.y, seenHi.y);
    if (lo.x >= hi.x || lo.y >= hi.y) return;
  }
  // In depth: from the nearest caster to the farthest receiver within reach of a shadow.
  float nearZ = lo.z - 1.0f, farZ = std::min(std::max(deepest, hi.z), hi.z + kShadowDistance) + 1.0f;
  shadowDepthRange_ = farZ - nearZ;
  shadowTexelWorld_ = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(size);
  Matrix4 proj = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, nearZ, farZ);
  lightViewProj_ = proj * view;

  BeginDepthPass(shadowFbo_, size);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  DrawDepth(lightViewProj_, sun->cullingMask, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowValid_ = true;
}

void Renderer::DrawDepth(const Matrix4& viewProj, uint32_t casterMask, bool casterFlagOnly) {
  DepthProgram().Use();
  depth_.Set("uViewProj", viewProj);
  order_.clear();
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const DrawItem& item = items_[static_cast<size_t>(i)];
    if (item.material->transparent || (casterFlagOnly && !item.castShadows) || !InMask(casterMask, item.layer)) continue;
    order_.push_back(i);
  }
  std::sort(order_.begin(), order_.end(), [&](int a, int b) { return items_[static_cast<size_t>(a)].mesh < items_[static_cast<size_t>(b)].mesh; });
  for (size_t start = 0; start < order_.size();) {
    const MeshData* mesh = items_[static_cast<size_t>(order_[start])].mesh;
    instances_.clear();
    size_t end = start;
    for (; end < order_.size() && items_[static_cast<size_t>(order_[end])].mesh == mesh; ++end) {
      instances_.emplace_back();
      FillInstance(instances_.back(), items_[static_cast<size_t>(order_[end])]);
    }
    DrawInstances(*Upload(mesh), instances_.data(), static_cast<int>(instances_.size()));
    start = end;
  }
}

void Renderer::RenderProjectorMap() {
  projector_ = nullptr;
  for (const Projector* p : RenderRegistry<Projector>::All())
    if (p->casterLayerMask != 0) {
      projector_ = p;
      break;
    }
  if (projector_ == nullptr) return;
  const Projector& p = *projector_;
  int size = std::clamp(p.textureSize, 128, 2048);
  EnsureDepthTarget(projectorFbo_, projectorTexture_, projectorSize_, size);
  const Transform* t = p.transform();
  Matrix4 view = glm::lookAtLH(t->position(), t->position() + t->forward(), t->up());
  float h = p.orthographicSize, w = p.orthographicSize * std::max(p.aspectRatio, 1e-3f);
  Matrix4 proj = p.orthographic ? glm::orthoLH_NO(-w, w, -h, h, p.nearClipPlane, p.farClipPlane)
                                : glm::perspectiveLH_NO(glm::radians(p.fieldOfView), std::max(p.aspectRatio, 1e-3f), p.nearClipPlane, p.farClipPlane);
  projectorViewProj_ = proj * view;
  // The casters carry the blob; they and the ignored layers receive none of it.
  for (DrawItem& item : items_)
    item.receiveProjector = item.receiveShadows && !InMask(p.casterLayerMask | p.ignoreLayers, item.layer);
  BeginDepthPass(projectorFbo_, size);
  DrawDepth(projectorViewProj_, p.casterLayerMask, false);
}

}  // namespace engine
