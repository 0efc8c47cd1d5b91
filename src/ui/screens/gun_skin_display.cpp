/*
 * Counts an earned share up on a gun's silhouette, then swaps the silhouette for a live model.
 * OnOpen copies the parameter, picks the layout and starts the count, which Update carries to the
 * target percent. CollectGun works from the gun data and layout that OnOpen stored, so it has to
 * come after it; it mounts the model and hides the silhouette parts. From then on Update turns the
 * model when the popup was opened with the unlock flag, and OnClose uses the same flag to take the
 * model down.
 */
#include "ui/screens/gun_skin_display.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "config/config_item_data.h"
#include "config/gun_skin_display_param.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/resources/prefab.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_graph.h"
#include "game/game_manager.h"
#include "visuals/display_model.h"

namespace ricochet {

REGISTER_COMPONENT(GunSkinDisplay);

namespace {

// The number of a gun id: "gun08" and "8" are both 8; 0 when it has none.
int GunNumber(std::string_view id) {
  const size_t digits = id.find_first_of("0123456789");
  if (digits == std::string_view::npos) return 0;
  int number = 0;
  // Parsing stops at the first character that is not a digit, so "gun12b" gives 12. Digits too
  // large for an int leave the number at 0.
  std::from_chars(id.data() + digits, id.data() + id.size(), number);
  return number;
}

void ShowAtNativeSize(engine::Image* image, const std::string& atlas, const std::string& sprite, float scale) {
  if (image == nullptr) return;
  // An empty atlas name keeps the atlas the image already has. The native size comes after the
  // sprite because it depends on it, and the scale then works on top of that size.
  if (!atlas.empty()) image->atlas = atlas;
  image->SetSprite(sprite);
  image->SetNativeSize();
  image->transform()->SetLocalScale({scale, scale, 1.0f});
}

std::string_view unlockGunTitle(bool unlocked) { return unlocked ? "GUN UNLOCKED!" : "NEW GUN"; }

}  // namespace

GunSkinDisplay::Layout GunSkinDisplay::LayoutOf(std::string_view gunId) {
  // "gun06" gives scale 1.3 with the model 5.6 away, while gun 2 and an id without digits both end
  // in the default of scale 1.4 and distance 3.6.
  switch (GunNumber(gunId)) {
    case 1: return {1.4f, {0.0f, 0.16f, 3.6f}};
    case 3: return {1.4f, {0.0f, 0.16f, 4.88f}};
    case 4: return {1.4f, {0.0f, 0.16f, 3.91f}};
    case 5: return {1.4f, {0.0f, 0.16f, 5.18f}};
    case 6: return {1.3f, {0.0f, 0.36f, 5.6f}};
    case 7: return {1.2f, {0.0f, 0.33f, 4.4f}};
    case 8: return {1.4f, {0.0f, 0.19f, 6.95f}};
    default: return {};
  }
}

void GunSkinDisplay::Fields(engine::FieldVisitor& v) {
  OverlayDialogForm::Fields(v);
  v.Field("gunBackground", gunBackground);
  v.Field("gunFill", gunFill);
  v.Field("progress", progress);
  v.Field("gunModelRawImage", gunModelRawImage);
  v.Field("openFX", openFX);
  v.Field("title", title);
}

void GunSkinDisplay::Init(const std::string& uiFormAssetName) {
  OverlayDialogForm::Init(uiFormAssetName);
  // The burst as the gun comes out, hosted at its place in the card.
  if (openFX != nullptr) return;
  // A burst already set wins over this one. The effect is created only once its holder's graph is
  // found, so none is left without a host; if a step fails, openFX stays null and CollectGun goes
  // on without a burst.
  engine::Transform* holder = transform()->Find("Panel/OpenFX");
  auto* graph = holder != nullptr ? holder->gameObject()->GetComponent<engine::UiGraph>() : nullptr;
  engine::GameObject* effect = graph != nullptr ? engine::Instantiate("Effect/WinEffect") : nullptr;
  if (effect == nullptr) return;
  graph->SetNativeObject(effect, {0.0f, 0.0f, -700.0f});
  openFX = effect->GetComponent<engine::ParticleSystem>();
}

void GunSkinDisplay::OnOpen(const std::any& userData, bool immediately) {
  OverlayDialogForm::OnOpen(userData, immediately);
  // Other popups (a mode just unlocked) draw over this one.
  transform()->SetAsFirstSibling();
  const auto* param = std::any_cast<GunSkinDisplayParam>(&userData);
  // The cast gives null when the data is empty or of another type, and the popup then opens with a
  // default parameter instead of failing.
  const GunSkinDisplayParam p = param != nullptr ? *param : GunSkinDisplayParam{};
  gunData_ = p.currentGunData;
  layout_ = LayoutOf(gunData_.id);
  // The gun icons are in the menus' atlas of the settings.
  const std::string atlas = config != nullptr ? config->mainAtlas : std::string();
  ShowAtNativeSize(gunFill, atlas, gunData_.icon_name, layout_.spriteScale);
  ShowAtNativeSize(gunBackground, atlas, gunData_.icon_bg_name, layout_.spriteScale);
  if (title != nullptr) title->SetText(unlockGunTitle(p.unlockGun));
  currentProgress_ = initProgress_ = p.currentProgress;
  targetProgress_ = p.targetProgress;
  // Unscaled time lets the count run even while the game's time scale is zero.
  countInitialTime_ = engine::Time::unscaledTime();
  countTime_ = kCountSeconds;
  IsCountingProgress_ = true;
  unlockGun_ = p.unlockGun;
  // Drawn at once, so the numbers of an earlier opening do not show until the next Update.
  ShowProgress(currentProgress_);
  // Puts back what CollectGun switched, since the same form can be opened again after a gun was
  // taken.
  if (gunModelRawImage != nullptr) gunModelRawImage->gameObject()->SetActive(false);
  if (gunBackground != nullptr) gunBackground->gameObject()->SetActive(true);
  if (gunFill != nullptr) gunFill->gameObject()->SetActive(true);
  if (progress != nullptr) progress->gameObject()->SetActive(true);
}

void GunSkinDisplay::OnClose(const std::any& userData, bool immediately) {
  OverlayDialogForm::OnClose(userData, immediately);
  gunData_ = {};
  // Stops the picture's growth, which could otherwise still be running after the close.
  grow_.Kill();
  IsCountingProgress_ = false;
  if (unlockGun_ && renderImageUGUI_ != nullptr) {
    // The renderer object itself is kept, with its camera and light set up, for the next
    // CollectGun; its current render and the model go.
    renderImageUGUI_->TeardownSkinRender();
    if (engine::GameObject* model = gunModel_.Get()) engine::Destroy(model);
    gunModel_ = nullptr;
  }
}

void GunSkinDisplay::ShowProgress(int percent) {
  // 45 reads "45%" and fills the coloured gun to 0.45.
  if (progress != nullptr) progress->SetText(fmt::format("{}%", percent));
  if (gunFill != nullptr) gunFill->SetFillAmount(static_cast<float>(percent) / 100.0f);
}

void GunSkinDisplay::Update() {
  if (IsCountingProgress_) {
    const float t = std::min(1.0f, (engine::Time::unscaledTime() - countInitialTime_) / countTime_);
    // The cast drops the fraction: from 20 to 45, halfway through, 32.5 shows as 32. At the end
    // the target is assigned directly, so rounding cannot leave the count one short.
    currentProgress_ = static_cast<int>(static_cast<float>(initProgress_) + t * static_cast<float>(targetProgress_ - initProgress_));
    if (t >= 1.0f) {
      currentProgress_ = targetProgress_;
      IsCountingProgress_ = false;
    }
    ShowProgress(currentProgress_);
  }
  if (unlockGun_ && gunModel_.Get() != nullptr && renderImageUGUI_ != nullptr) {
    if (engine::Transform* root = renderImageUGUI_->modelRoot()) {
      // The root turns rather than the model, which keeps the local position CollectGun gave it.
      // At 60 frames a second this is 3 degrees a frame.
      root->Rotate({0.0f, 1.0f, 0.0f}, kTurnDegreesPerSecond * engine::Time::unscaledDeltaTime(), engine::Space::World);
    }
  }
}

void GunSkinDisplay::CollectGun() {
  if (renderImageUGUI_ == nullptr) {
    renderImageUGUI_ = std::make_unique<RenderImageUGUI>();
    if (gameManager != nullptr) renderImageUGUI_->SetSkinLight(gameManager->skinLight());
    renderImageUGUI_->CreateSkinCamera();
  }
  // The renderer is set up once, but the model is replaced at each call, so the previous one has
  // to go first.
  if (engine::GameObject* old = gunModel_.Get()) engine::Destroy(old);
  // A gun to look at: its body frozen and its collider off, so nothing far above the level
  // takes a hit or falls.
  engine::GameObject* model = MountDisplayModel(fmt::format("SkinGun/{}", gunData_.id), nullptr, RenderImageUGUI::HIDDEN_LAYER);
  gunModel_ = model;
  renderImageUGUI_->ActuateSkinRender(model, gunModelRawImage, layout_.offset, kModelRotation,
                                      engine::Vector3(kModelScale));
  if (model != nullptr) {
    // Written after ActuateSkinRender has received the model, so the local position and unit scale
    // set here are not overwritten by that call.
    model->transform()->SetLocalPosition(kModelLocalPosition);
    model->transform()->SetLocalScale(engine::Vector3(1.0f));
  }
  if (gunModelRawImage != nullptr) {
    engine::Transform* picture = gunModelRawImage->transform();
    gunModelRawImage->gameObject()->SetActive(true);
    // Starts from nothing so the tween has the whole way to grow; OutBack goes a little past full
    // size and settles back. An earlier growth is stopped first, or two tweens would drive one
    // scale.
    picture->SetLocalScale(engine::Vector3(0.0f));
    grow_.Kill();
    grow_ = engine::Tweens::Scale(picture, 1.0f, kGrowSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
  if (openFX != nullptr) openFX->Play();
  if (gunBackground != nullptr) gunBackground->gameObject()->SetActive(false);
  if (gunFill != nullptr) gunFill->gameObject()->SetActive(false);
  if (progress != nullptr) progress->gameObject()->SetActive(false);
  if (title != nullptr) title->SetText("IT'S YOURS!");
}

}  // namespace ricochet
