#pragma once
// The OpenGL renderer: an engine module that draws every enabled camera in its late
// step. Per camera: the sun's shadow map, lit opaque meshes batched by mesh (one
// instanced draw per mesh), the outlines that are on, glass back to front, then lines,
// trails and particles in two batches (blended and glowing). Needs a current GL 3.3
// context; headless runs never create it.
#include <epoxy/gl.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/gl_program.h"
#include "engine/render/image_file.h"

namespace engine {

class Camera;
class GameObject;
class Light;
class ParticleSystem;
struct UiCallbackContext;
class UiRenderPass;
class MeshRenderer;
struct Material;
struct MeshData;

// What the renderer is told beside the game's QualitySettings (shadows, anti-aliasing).
struct RenderQuality {
  // Multisampling: -1 as QualitySettings::antiAliasing says; 0 or 1 none (and no edge
  // smoothing: exact pixels); 2 or more that many samples.
  int msaaSamples = -1;
  // The 3D picture's scale: -1 as QualitySettings::renderScale says, else 0.25 to 1.
  float renderScale = -1.0f;
};

struct RenderStats {
  int drawCalls = 0;    // the 3D cameras' draws
  int uiDrawCalls = 0;  // the UI pass's draws, over every canvas
  int instances = 0;
  int frames = 0;
};

class Renderer final : public EngineModule {
 public:
  Renderer();
  ~Renderer() override;

  // Builds programs and buffers; false (with the reason) when the GL is unusable.
  bool Init(std::string* error);
  // Builds every 3D program now (they are otherwise built when first drawn with); false
  // when one does not build, each logged naming it.
  bool BuildEveryProgram();
  // Frees the GL objects while the context still exists; the module then draws nothing.
  void Shutdown();
  // The size of the picture in pixels (the drawable, or the stage's part of it).
  void SetViewport(int width, int height);
  // Where the picture goes in the window's drawable: at (x, y) from the lower left, the
  // rest cleared to black (a pillarboxed stage). By default it fills the drawable.
  void SetPresentRect(int x, int y, int drawableWidth, int drawableHeight) {
    presentX_ = x;
    presentY_ = y;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
  }
  void SetQuality(const RenderQuality& quality) { quality_ = quality; }
  const RenderQuality& quality() const { return quality_; }

  void OnLateUpdate() override { Render(); }
  void Render();

  // The last frame as shown (rows from the top).
  bool ReadPixels(ImageRgba& out);
  // A render target's picture as the renderer last drew it (rows from the top); false
  // when no camera has drawn into it yet.
  bool ReadRenderTexture(uint32_t id, ImageRgba& out);
  // The colour texture of a render target a camera has drawn into (0 until then).
  GLuint RenderTextureColor(uint32_t id) const;
  // An effect hosted by a UI element, drawn at its place in the UI (UiDrawList::AddEffect).
  void DrawUiEffect(GameObject& effectRoot, const UiCallbackContext& context);
  const RenderStats& stats() const { return stats_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct Instance {
    float model[16];
    float color[4];
    float emission[4];
    float params[4];
    float uvTransform[4];
  };
  struct DrawItem {
    const MeshData* mesh;
    const Material* material;
    MeshRenderer* renderer;
    GLuint texture;
    Matrix4 model;
    Vector3 center;
    float radius;
    int layer;
    bool castShadows;
    bool receiveShadows;
    bool receiveProjector;
  };
  struct EffectVertex {
    Vector3 position;
    Color color;
    Vector3 shape;
  };

  static bool InMask(uint32_t mask, int layer) { return ((mask >> (layer & 31)) & 1u) != 0; }

  GpuMesh* Upload(const MeshData* mesh);
  GLuint Texture(const std::string& path);
  void CollectItems();
  void EnsureTargets();
  // This frame's multisampling, whether the edge-smoothing pass runs and the 3D
  // picture's scale (1 when multisampled).
  int Samples() const;
  bool SmoothEdges() const;
  float RenderScale() const;
  // Whether the cameras draw into their own target (cameraFbo_) rather than the scene's.
  bool OwnCameraTarget() const { return targetSmooth_ || cameraWidth_ != width_ || cameraHeight_ != height_; }
  // Draws the cameras' picture (in cameraColor_) into the scene target: edges smoothed
  // at the screen's size, or stretched over the screen when drawn smaller.
  void ComposeCameraPicture();
  void DrawSmoothedEdges(GLuint source, int width, int height);
  // The single-sample target holding the finished picture.
  GLuint PictureFbo() const { return targetSamples_ > 0 ? resolveFbo_ : sceneFbo_; }

  // Depth maps (renderer_shadows.cpp).
  void RenderShadowMap(const Light* sun);
  // Depth of the first projector's casters, seen from the projector.
  void RenderProjectorMap();
  void DrawDepth(const Matrix4& viewProj, uint32_t casterMask, bool casterFlagOnly);
  // 0 none, 1 hard, 2 soft, from QualitySettings.
  static int ShadowMode();

  // Draws the camera into `fbo` of width x height pixels.
  void RenderCamera(Camera& camera, const Light* sun, GLuint fbo, int width, int height);
  // The cameras that draw into render textures, each into its own target.
  void RenderTargetCameras(const Light* sun, Camera* const* cameras, size_t count);
  void DrawOpaque(const Camera& camera);
  void DrawOutlines(const Camera& camera);
  void DrawTransparent(const Camera& camera);
  void DrawEffects(const Camera& camera);
  void DrawInstances(GpuMesh& mesh, const Instance* instances, int count);
  void SetLighting(GlProgram& program, const Camera& camera, const Light* sun);
  bool Visible(const DrawItem& item, const Camera& camera) const;
  static void FillInstance(Instance& out, const DrawItem& item);

  // Lines, trails and particles (renderer_effects.cpp).
  void BuildEffectBuffers();
  // A camera-facing strip through points_ with widths_ and colours_ per point.
  void AddRibbon(std::vector<EffectVertex>& out, const Vector3& cameraPos);
  void FlushEffects(std::vector<EffectVertex>& vertices, bool additive);

  RenderQuality quality_;
  RenderStats stats_;
  int width_ = 0, height_ = 0;
  int presentX_ = 0, presentY_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;  // 0: the picture's size
  bool ready_ = false;

  // The lit program for this frame's shadow mode and projector, and the others, each
  // built at first use.
  GlProgram& LitVariant(int shadowMode, bool projector, bool pointLights);
  GlProgram& DepthProgram();
  GlProgram& EffectProgram();
  GlProgram& SmoothEdgesProgram();
  std::array<GlProgram, 12> litVariants_;
  GlProgram* lit_ = nullptr;
  GlProgram depth_, effect_, smoothEdges_;
  // The cameras draw here when edges are smoothed after drawing or the 3D picture is
  // drawn smaller than the screen: a colour texture of cameraWidth_ x cameraHeight_ with
  // its own depth when smaller (else the scene's).
  GLuint cameraFbo_ = 0, cameraColor_ = 0, cameraDepth_ = 0;
  int cameraWidth_ = 0, cameraHeight_ = 0;
  bool targetSmooth_ = false;
  GLuint emptyVao_ = 0;
  std::map<const MeshData*, GpuMesh> meshes_;
  std::map<std::string, GLuint, std::less<>> textures_;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint effectVao_ = 0, effectBuffer_ = 0;
  size_t effectCapacity_ = 0;

  // Render textures' GL side by id: a colour texture (what the UI shows) and a depth buffer.
  // Multisampled like the window: drawn into the sampled buffers, then resolved into the
  // colour texture.
  struct TargetBuffers {
    GLuint fbo = 0, color = 0, depth = 0;                   // the texture (and depth when not sampled)
    GLuint sampledFbo = 0, sampledColor = 0, sampledDepth = 0;
    int width = 0, height = 0, samples = -1;
  };
  std::map<uint32_t, TargetBuffers> renderTargets_;
  static void DeleteTargetBuffers(TargetBuffers& target);
  std::unique_ptr<UiRenderPass> ui_;

  // Scene target (multisampled when asked) resolved into the window.
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  // Single-sampled copy of the last frame, read back for screenshots (a hidden window's
  // own buffer may hold nothing).
  GLuint resolveFbo_ = 0, resolveColor_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0, targetSamples_ = -1;

  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  bool shadowValid_ = false;
  Matrix4 lightViewProj_{1.0f};
  float shadowDepthRange_ = 1.0f;
  float shadowTexelWorld_ = 0.01f;

  GLuint projectorFbo_ = 0, projectorTexture_ = 0;
  int projectorSize_ = 0;
  const class Projector* projector_ = nullptr;  // this frame's, when it has casters
  Matrix4 projectorViewProj_{1.0f};

  // Reused every frame, so a running level allocates nothing here.
  std::vector<DrawItem> items_;
  std::vector<int> order_;
  std::vector<Instance> instances_;
  std::vector<EffectVertex> blended_, glowing_;
  std::vector<ParticleSystem*> uiEffectSystems_;
  std::vector<Vector3> points_;
  std::vector<float> widths_;
  std::vector<Color> colors_;
};

}  // namespace engine
