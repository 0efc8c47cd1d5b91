/*
 * Draws a skin's models with a camera of its own into a texture that a picture under the holder
 * shows. Create builds the picture, camera and model root once; enabling and disabling then switch
 * the camera, the texture and the render layer. LoadModel and UnloadModel change what stands
 * before the camera and set dirty_, which makes the next Render ask for a new picture. A still
 * portrait is therefore not redrawn each frame.
 */
#include "visuals/render_image.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/render_texture.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "visuals/display_model.h"

namespace ricochet {

REGISTER_COMPONENT(RenderImage);

namespace {
// Far above every level and menu stage, so nothing else stands in the portrait.
constexpr engine::Vector3 kCameraPosition{0.0f, 1000.0f, 0.0f};

// Destroys at once rather than later, so an old model is gone before LoadModel mounts its
// successor under the same root.
void DestroyModel(engine::Ref<engine::GameObject>& object) {
  if (engine::GameObject* old = object.Get()) engine::DestroyImmediate(old);
  object = nullptr;
}

// A portrait stands far from the level: it must not stretch the sun's shadow map.
void CastNoShadows(engine::GameObject* model) {
  if (model == nullptr) return;
  std::vector<engine::MeshRenderer*> renderers;
  model->GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
  for (engine::MeshRenderer* r : renderers) {
    r->castShadows = false;
    r->receiveShadows = false;
  }
}
}  // namespace

// The holder must already have a RectTransform, since Build reads its size without checking again.
// Returns null otherwise.
RenderImage* RenderImage::Create(engine::GameObject* holder) {
  if (holder == nullptr || holder->GetComponent<engine::RectTransform>() == nullptr) {
    engine::Log::Error("RenderImage: the holder has no rectangle");
    return nullptr;
  }
  auto* portrait = holder->AddComponent<RenderImage>();
  portrait->Build();
  // A holder already on screen shows at once; OnEnable ran before the build.
  if (holder->activeInHierarchy()) portrait->OnEnable();
  return portrait;
}

void RenderImage::Build() {
  // The texture size is taken from the rectangle once, here, with fractions dropped and at least 1
  // pixel each way. A later resize of the holder does not change it.
  const engine::UiRect area = gameObject()->GetComponent<engine::RectTransform>()->rect();
  _width = std::max(1, static_cast<int>(area.width()));
  _height = std::max(1, static_cast<int>(area.height()));

  engine::GameObject* picture = engine::GameObject::Create("RenderImagePicture");
  picture->transform()->SetParent(transform(), false);
  auto* rect = picture->AddComponent<engine::RectTransform>();
  // Anchored to all four corners with no extra size, so the picture fills the holder.
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->sizeDelta = {0.0f, 0.0f};
  auto* raw = picture->AddComponent<engine::RawImage>();
  // Lets clicks pass through the picture to what lies under it.
  raw->raycastTarget = false;
  _image = raw;

  // If the prefab cannot be loaded, a bare object with a new camera takes its place, so the rest
  // of the build can rely on having one.
  engine::GameObject* cameraObject = engine::Instantiate(kCameraPrefab);
  if (cameraObject == nullptr) cameraObject = engine::GameObject::Create("RenderImageCamera");
  engine::Camera* cam = cameraObject->GetComponent<engine::Camera>();
  if (cam == nullptr) cam = cameraObject->AddComponent<engine::Camera>();
  cameraObject->transform()->SetPosition(kCameraPosition);
  cam->cullingMask = kCullingMask;
  // The camera draws only after RequestRender, which is what lets Render skip unchanged frames.
  cam->renderOnDemand = true;
  // Zero alpha leaves the picture transparent around the model.
  cam->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
  _camera = cam;

  engine::GameObject* root = engine::GameObject::Create("RenderImage");
  root->transform()->SetParent(cameraObject->transform(), false);
  engine::GameObject* modelRoot = engine::GameObject::Create("model_root");
  modelRoot->transform()->SetParent(root->transform(), false);
  engine::GameObject* background = engine::GameObject::Create("background");
  background->transform()->SetParent(root->transform(), false);
  _root = root;
  _background = background;
  modelRoot_ = modelRoot->transform();
  // Starts off stage, hidden and with the camera inactive, until OnEnable brings it on.
  SetRootLayer(HIDDEN_LAYER);
  cameraObject->SetActive(false);
  built_ = true;
}

engine::Transform* RenderImage::modelRoot() const { return modelRoot_.Get(); }
engine::Camera* RenderImage::camera() const { return _camera.Get(); }
engine::RawImage* RenderImage::image() const { return _image.Get(); }

void RenderImage::SetRootLayer(int layer) {
  if (engine::GameObject* root = _root.Get()) root->SetLayerRecursively(layer);
}

void RenderImage::CreateTexture() {
  // 0 means no texture. One kept from an earlier showing is used again, still attached to the
  // camera and the picture.
  if (_renderTexture != 0) return;
  _renderTexture = engine::RenderTexture::Create(_width, _height);
  if (engine::Camera* cam = _camera.Get()) cam->targetTexture = _renderTexture;
  if (engine::RawImage* raw = _image.Get()) raw->ShowRenderTarget(_renderTexture);
}

void RenderImage::ReleaseTexture() {
  if (_renderTexture == 0) return;
  engine::RenderTexture::Release(_renderTexture);
  _renderTexture = 0;
  // The camera and the picture must let go of the released texture as well, or they would keep
  // using an id that is no longer valid.
  if (engine::Camera* cam = _camera.Get()) cam->targetTexture = 0;
  if (engine::RawImage* raw = _image.Get()) raw->ShowRenderTarget(0);
}

// Replaces the models now shown. Without a model root, as after Dispose, the old ones are removed
// and nothing is loaded. If one of the two prefabs is missing, the other still appears.
void RenderImage::LoadModel(int skinID) {
  UnloadModel();
  engine::Transform* root = modelRoot();
  if (root == nullptr) return;
  // New models take the layer of the current state, because SetRootLayer reached only the objects
  // present when it last ran.
  const int layer = onStage_ ? RENDER_LAYER : HIDDEN_LAYER;
  // The head models are made to sit on the body's origin, as on the shooter.
  _model = MountDisplayModel(fmt::format("Skin/{}", skinID), root, layer);
  _modelBody = MountDisplayModel(fmt::format("SkinShot/{}", skinID), root, layer);
  CastNoShadows(_model.Get());
  CastNoShadows(_modelBody.Get());
  dirty_ = true;
}

void RenderImage::UnloadModel() {
  DestroyModel(_model);
  DestroyModel(_modelBody);
  dirty_ = true;
}

void RenderImage::OnEnable() {
  if (!built_) return;
  onStage_ = true;
  CreateTexture();
  if (engine::Camera* cam = _camera.Get()) cam->gameObject()->SetActive(true);
  SetRootLayer(RENDER_LAYER);
  // A newly created texture holds no picture yet, so one is requested even if the models did not
  // change.
  dirty_ = true;
  Render();
}

void RenderImage::OnDisable() {
  // Ignores a call before the build or a second one in a row.
  if (!built_ || !onStage_) return;
  onStage_ = false;
  // With _cacheTexture set, the texture outlives the hiding and CreateTexture finds it on the next
  // OnEnable.
  if (!_cacheTexture) ReleaseTexture();
  if (engine::Camera* cam = _camera.Get()) cam->gameObject()->SetActive(false);
  SetRootLayer(HIDDEN_LAYER);
}

void RenderImage::LateUpdate() {
  if (onStage_) Render();
}

// A turning portrait is redrawn on every call; a still one only when dirty_ is set.
void RenderImage::Render() {
  if (_rotating != 0.0f) {
    if (engine::Transform* root = modelRoot()) {
      // Multiplying from the left turns the root about the world's vertical axis, whatever its
      // present tilt.
      root->SetRotation(engine::AngleAxis(_rotating, {0.0f, 1.0f, 0.0f}) * root->rotation());
    }
  } else if (!dirty_) {
    return;  // the texture still holds this picture
  }
  dirty_ = false;
  if (engine::Camera* cam = _camera.Get()) cam->RequestRender();
}

// The texture is released while _camera is still set, so that ReleaseTexture can detach it. The
// camera object is not a child of the holder and has to be destroyed here, which takes the model
// root below it along. A second call, such as OnDestroy after an explicit Dispose, finds nothing
// left to release.
void RenderImage::Dispose() {
  UnloadModel();
  ReleaseTexture();
  if (engine::Camera* cam = _camera.Get()) engine::Destroy(cam->gameObject());
  _camera = nullptr;
  _root = nullptr;
  _background = nullptr;
  modelRoot_ = nullptr;
  built_ = false;
  onStage_ = false;
}

void RenderImage::OnDestroy() { Dispose(); }

}  // namespace ricochet
