#pragma once
// A perspective camera. Its projection math lives here, in the core, so headless play
// turns screen touches into world rays exactly as the window does; the renderer reads
// the same values to draw. Screen points are pixels with y from the bottom, as GL's
// window coordinates are, so a point maps to the framebuffer without a flip.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ray.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;  // cameras draw in rising depth order
  bool clearDepthOnly = false;
  bool offscreen = false;  // renders for another consumer (a projector), not the window
  // A RenderTexture id to draw into instead of the window (0: the window). The camera then
  // takes the target's size and aspect, and clears to its background colour with alpha.
  uint32_t targetTexture = 0;
  // With a target: draw into it only in frames after RequestRender, and keep the picture
  // in between (a still model portrait costs nothing once drawn).
  bool renderOnDemand = false;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  // Per-layer cull distances (0 = the far plane); spherical measures from the camera
  // position instead of along its view axis.
  std::vector<float> layerCullDistances;
  bool layerCullSpherical = false;

  // Asks for one drawing of an on-demand camera in the next rendered frame; the renderer
  // takes the request when it draws it.
  void RequestRender() { renderRequested_ = true; }
  bool renderRequested() const { return renderRequested_; }
  // True once per request (what the renderer asks before drawing an on-demand camera).
  bool TakeRenderRequest() {
    const bool asked = renderRequested_;
    renderRequested_ = false;
    return asked;
  }

  // Width / height; the screen's unless set.
  void SetAspect(float value) { aspectOverride_ = value; }
  void ResetAspect() { aspectOverride_ = 0.0f; }

  // The first enabled camera on an object tagged "MainCamera", else the first enabled one.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  // The target's size when it draws into one, else the screen's.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;

  Ray ScreenPointToRay(const Vector2& screenPoint) const;
  // x, y in pixels from the bottom left; z the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screenPointWithDepth) const;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspectOverride_ = 0.0f;
  bool renderRequested_ = false;
};

}  // namespace engine
