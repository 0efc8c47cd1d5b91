/*
 * Shows a 3D model inside a menu picture, using a far-off camera that renders to a texture. The
 * first showing builds the camera and its two nested roots through CreateSkinCamera, and
 * CreateTexture then ties the texture to camera and picture. ActuateSkinRender hangs the model
 * under the inner root and moves the whole tree to the drawn layer. TeardownSkinRender hides the
 * tree again but keeps camera and roots for the next showing.
 */
#include "visuals/render_image_ugui.h"

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/render_texture.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/prefab.h"
#include "engine/ui/raw_image.h"

namespace ricochet {

// The roots are children of the camera object, so they get no destroy call of their own. A zero id
// means no texture is held, as after a teardown that released it.
RenderImageUGUI::~RenderImageUGUI() {
  if (renderTexture_ != 0) engine::RenderTexture::Release(renderTexture_);
  if (engine::GameObject* camera = cameraObject_.Get()) engine::Destroy(camera);
}

void RenderImageUGUI::SetSkinLight(engine::Light* light) { skinLight_ = light; }

engine::Transform* RenderImageUGUI::modelRoot() const {
  engine::GameObject* root = modelRoot_.Get();
  return root != nullptr ? root->transform() : nullptr;
}

bool RenderImageUGUI::CreateSkinCamera() {
  if (cameraObject_.Get() != nullptr) return true;
  engine::GameObject* made = engine::Instantiate("RenderTexture/RenderImageCamera");
  engine::Camera* camera = made != nullptr ? made->GetComponent<engine::Camera>() : nullptr;
  if (camera == nullptr) {
    engine::Log::Error("RenderTexture/RenderImageCamera: no camera to render models with");
    if (made != nullptr) engine::Destroy(made);
    return false;
  }
  // The handles are stored once the camera is known to exist, so a failed attempt leaves them
  // empty and the next showing tries again.
  cameraObject_ = made;
  camera_ = camera;
  made->transform()->SetPosition({0.0f, kCameraHeight, 0.0f});
  camera->cullingMask = 1u << RENDER_LAYER;
  made->SetActive(false);
  engine::GameObject* root = engine::GameObject::Create("RenderImage");
  root->transform()->SetParent(made->transform(), false);
  engine::GameObject* modelRoot = engine::GameObject::Create("model_root");
  modelRoot->transform()->SetParent(root->transform(), false);
  // Set after both roots are linked, so that one call reaches the inner root too.
  root->SetLayerRecursively(HIDDEN_LAYER);
  root_ = root;
  modelRoot_ = modelRoot;
  return true;
}

void RenderImageUGUI::CreateTexture() {
  renderTexture_ = engine::RenderTexture::Create(kTextureSize, kTextureSize);
  if (engine::Camera* camera = camera_.Get()) camera->targetTexture = renderTexture_;
  if (engine::RawImage* picture = rawImage_.Get()) picture->ShowRenderTarget(renderTexture_);
}

void RenderImageUGUI::ActuateSkinRender(engine::GameObject* model, engine::RawImage* rawImage, const engine::Vector3& pos,
                                        const engine::Vector3& rot, const engine::Vector3& scale) {
  if (!CreateSkinCamera()) return;
  rawImage_ = rawImage;
  if (renderTexture_ == 0) CreateTexture();
  if (rawImage != nullptr) rawImage->ShowRenderTarget(renderTexture_);
  cameraObject_->SetActive(true);
  engine::Transform* root = modelRoot();
  if (model != nullptr) {
    model->transform()->SetParent(root, false);
    // The picture has no floor to take a shadow from.
    if (auto* renderer = model->GetComponent<engine::MeshRenderer>()) renderer->receiveShadows = false;
  }
  root->SetLocalPosition(pos);
  root->SetLocalEulerAngles(rot);
  root->SetLocalScale(scale);
  if (engine::Light* light = skinLight_.Get()) light->gameObject()->SetActive(true);
  // Must follow the parenting above: the camera's mask holds layer 1 alone (1u << 1 = 2), so a
  // model left on another layer would not be drawn.
  root_->SetLayerRecursively(RENDER_LAYER);
  showing_ = true;
}

void RenderImageUGUI::TeardownSkinRender() {
  if (!cacheTexture_ && renderTexture_ != 0) {
    engine::RenderTexture::Release(renderTexture_);
    // Zero makes the next showing create a new texture and keeps the destructor from releasing
    // this one twice.
    renderTexture_ = 0;
    if (engine::Camera* camera = camera_.Get()) camera->targetTexture = 0;
    if (engine::RawImage* picture = rawImage_.Get()) picture->ShowRenderTarget(0);
  }
  if (engine::GameObject* camera = cameraObject_.Get()) camera->SetActive(false);
  if (engine::Light* light = skinLight_.Get()) light->gameObject()->SetActive(false);
  if (engine::GameObject* root = root_.Get()) root->SetLayerRecursively(HIDDEN_LAYER);
  showing_ = false;
}

}  // namespace ricochet
