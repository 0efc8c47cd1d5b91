#pragma once
// Draws a 3D model into a picture of the menus: a camera of its own, far above the level,
// renders what sits under its model root into a 512 x 512 target that a raw picture shows.
// The camera and its roots are made once and kept by the screen that owns the helper; the
// target is made at each showing and released when it ends. Between showings the roots
// sit on a layer no camera draws.
#include <cstdint>

#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/ui/raw_image.h"

namespace engine {
class Camera;
class GameObject;
class Light;
class RawImage;
class Transform;
}  // namespace engine

namespace ricochet {

class RenderImageUGUI {
 public:
  static constexpr int RENDER_LAYER = 1;  // the layer the render camera sees
  static constexpr int HIDDEN_LAYER = 2;  // a layer nothing draws
  static constexpr int kTextureSize = 512;
  static constexpr float kCameraHeight = 1000.0f;

  RenderImageUGUI() = default;
  ~RenderImageUGUI();
  RenderImageUGUI(const RenderImageUGUI&) = delete;
  RenderImageUGUI& operator=(const RenderImageUGUI&) = delete;

  // The light switched on while a model shows (the game's skin light); may stay null.
  void SetSkinLight(engine::Light* light);

  // Builds the camera ("RenderTexture/RenderImageCamera") and the roots once; false when
  // the camera template is missing.
  bool CreateSkinCamera();
  // Shows `model` in `rawImage`, placed under the model root, which takes this local pose.
  void ActuateSkinRender(engine::GameObject* model, engine::RawImage* rawImage, const engine::Vector3& pos,
                         const engine::Vector3& rot, const engine::Vector3& scale);
  // Stops showing: the target goes, the camera and the light switch off, the roots hide.
  // The model stays under the model root; its owner destroys it.
  void TeardownSkinRender();

  engine::Camera* camera() const { return camera_.Get(); }
  engine::Transform* modelRoot() const;
  uint32_t renderTexture() const { return renderTexture_; }
  bool showing() const { return showing_; }

 private:
  void CreateTexture();

  engine::Ref<engine::GameObject> cameraObject_;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::GameObject> root_;       // "RenderImage", under the camera
  engine::Ref<engine::GameObject> modelRoot_;  // "model_root", under the root
  engine::Ref<engine::RawImage> rawImage_;
  engine::Ref<engine::Light> skinLight_;
  uint32_t renderTexture_ = 0;
  bool cacheTexture_ = false;  // the target is dropped after each showing
  bool showing_ = false;
};

}  // namespace ricochet
