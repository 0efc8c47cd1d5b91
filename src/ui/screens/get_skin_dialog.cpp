/*
 * Presents one skin as a turning 3D portrait with use and close buttons. InitItems builds the
 * portrait and its shadow, Reset loads and poses a given skin, and OnShow turns on the skin light
 * that closing turns off again unless the finish screen needs it. Reset also stores the skin id
 * that the use button later hands to the player data, so it has to run before that button can have
 * an effect.
 */
#include "ui/screens/get_skin_dialog.h"

#include "audio/sound_manager.h"
#include "config/config_item_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "game/game_manager.h"
#include "game/screen_targets.h"
#include "progress/player_data.h"
#include "ui/screens/finish_view.h"
#include "ui/ui_manger.h"
#include "visuals/display_model.h"
#include "visuals/render_image.h"

namespace ricochet {

namespace {
// The pose in the portrait camera's view: the whole figure, three-quarter front.
constexpr engine::Vector3 kModelPosition{0.0f, -1.05f, 5.0f};
constexpr engine::Vector3 kModelEuler{0.0f, 200.0f, 0.0f};
// The soft round shadow under the figure's feet.
constexpr engine::Vector3 kShadowPosition{0.0f, 0.01f, 0.0f};
constexpr int kClickSound = 202;
}  // namespace

void GetSkinDialog::InitItems() {
  Dialog::InitItems();
  engine::GameObject* panel = FindObject("n20");
  closeBtn_ = FindObject("CloseBtn", panel);
  useBtn_ = FindObject("UseBtn", panel);
  engine::Ref<GetSkinDialog> self = this;
  // Both buttons share this wiring: a missing one is skipped, and the handler runs only while the
  // Ref still yields the dialog.
  auto subscribe = [&](engine::GameObject* button, void (GetSkinDialog::*handler)()) {
    auto* b = button != nullptr ? button->GetComponent<engine::Button>() : nullptr;
    if (b != nullptr) b->onClick.Set([self, handler] { if (GetSkinDialog* page = self.Get()) (page->*handler)(); });
  };
  subscribe(closeBtn_.Get(), &GetSkinDialog::OnClickCloseBtn);
  subscribe(useBtn_.Get(), &GetSkinDialog::OnClickUseBtn);
  engine::GameObject* meshPic = FindObject("MeshPic", panel);
  renderImg = RenderImage::Create(meshPic);
  if (renderImg == nullptr) {
    engine::Log::Error("GetSkinDialog: no \"MeshPic\" to show the skin in");
    return;
  }
  // The shadow hangs under the model root, so it follows the position, turn and scale that Reset
  // gives the root.
  if (engine::GameObject* shadow = MountDisplayModel("Effect/ShadowReceiver", renderImg->modelRoot(), RenderImage::HIDDEN_LAYER)) {
    shadow->transform()->SetLocalPosition(kShadowPosition);
  }
}

void GetSkinDialog::NameTargets(ScreenTargets& targets) const {
  targets.RegisterFields(name, {{"closeBtn", closeBtn_.Get()}, {"useBtn", useBtn_.Get()}});
}

// The id is stored before the portrait is checked, so the use button still works when there is no
// portrait to draw in.
void GetSkinDialog::Reset(int skinId) {
  skId = skinId;
  if (renderImg == nullptr) return;
  renderImg->LoadModel(skinId);
  engine::Transform* root = renderImg->modelRoot();
  if (root == nullptr) return;
  float scale = 1.0f;
  // A skin without an entry in the scale list is shown at scale 1.
  if (config != nullptr && skinId >= 0 && skinId < static_cast<int>(config->skinScList.size())) {
    scale = config->skinScList[static_cast<size_t>(skinId)];
  }
  root->SetLocalPosition(kModelPosition);
  root->SetLocalRotation(engine::EulerToRotation(kModelEuler));
  root->SetLocalScale(engine::Vector3(scale));
  renderImg->StartRotate(kTurnPerFrame);
}

void GetSkinDialog::OnShow() {
  Dialog::OnShow();
  SwitchSkinLight(true);
}

// Falls back to the GameManager instance when the page's own pointer is not set; without a manager
// or a light nothing happens.
void GetSkinDialog::SwitchSkinLight(bool on) const {
  const GameManager* manager = gameManager != nullptr ? gameManager : GameManager::Instance();
  if (engine::Light* light = manager != nullptr ? manager->skinLight() : nullptr) light->gameObject()->SetActive(on);
}

void GetSkinDialog::OnClickCloseBtn() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(kClickSound);
  UIManger* pages = UIManger::Instance();
  if (pages != nullptr) pages->Close(UIInfo::GetSkinDialog);
  // Over the finish screen the light stays: the finish screen's own model uses it.
  const bool finishShowing = pages != nullptr && pages->finishView != nullptr && pages->finishView->IsShowing();
  if (!finishShowing) SwitchSkinLight(false);
}

// Closing comes first and brings the click sound and the light handling with it. An id of -1 means
// Reset has not supplied a skin, and the player's choice is left alone.
void GetSkinDialog::OnClickUseBtn() {
  OnClickCloseBtn();
  if (playerData != nullptr && skId >= 0) playerData->SetUseSkin(skId);
}

}  // namespace ricochet
