#pragma once
// A live 3D portrait of a character skin inside a UI picture: a camera of its own, far
// above the scene, draws the skin's head and body models into a render texture that a raw
// picture over the holder element shows. It draws on demand — when a model is loaded, when
// the picture comes on screen, and every frame while the model turns — so a still portrait
// costs one drawing. Added to the holder element (`RenderImage::Create`); the picture is on
// screen while the holder is active.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class GameObject;
class RawImage;
class Transform;
}  // namespace engine

namespace ricochet {

class RenderImage final : public engine::Component {
 public:
  static constexpr int RENDER_LAYER = 1;  // what the portrait camera sees
  static constexpr int HIDDEN_LAYER = 2;  // what no camera draws
  static constexpr uint32_t kCullingMask = 1u << RENDER_LAYER;
  static constexpr const char* kCameraPrefab = "RenderTexture/RenderImageCamera";

  // Builds the portrait on `holder` (an element with a rectangle): the picture over it, the
  // camera and its model root. Null when the holder has no rectangle.
  static RenderImage* Create(engine::GameObject* holder);

  // The skin's models ("Skin/{id}" and "SkinShot/{id}") under the model root, replacing
  // the last ones.
  void LoadModel(int skinID);
  void UnloadModel();
  // Turns the model about the vertical axis by `delta` degrees at each drawing.
  void StartRotate(float delta) { _rotating = delta; }
  void StopRotate() { _rotating = 0.0f; }
  // Removes the camera and the texture (the owner is going away).
  void Dispose();

  // Where the models stand; the owner places, turns and scales it.
  engine::Transform* modelRoot() const;
  engine::Camera* camera() const;
  engine::RawImage* image() const;
  engine::GameObject* model() const { return _model.Get(); }
  engine::GameObject* modelBody() const { return _modelBody.Get(); }
  uint32_t renderTexture() const { return _renderTexture; }
  float rotating() const { return _rotating; }
  bool onStage() const { return onStage_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Build();
  void CreateTexture();
  void ReleaseTexture();
  void Render();
  void SetRootLayer(int layer);

  engine::Ref<engine::Transform> modelRoot_;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::RawImage> _image;
  engine::Ref<engine::GameObject> _root, _background, _model, _modelBody;
  uint32_t _renderTexture = 0;
  int _width = 0, _height = 0;
  bool _cacheTexture = true;  // the texture survives leaving the screen
  float _rotating = 0.0f;
  bool built_ = false;
  bool onStage_ = false;
  bool dirty_ = false;
};

}  // namespace ricochet
