#pragma once
// The gun popup over the finish screen: the gun being earned as a silhouette that fills up
// from the old share to the new one in a second, and, once the player has taken the gun
// with its video, the gun itself turning in a picture drawn by its own render camera. It
// takes no touches outside its card, so the finish screen's buttons stay in reach.
#include <memory>
#include <string>
#include <string_view>

#include "config/gun_data.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "ui/overlay_dialog_form.h"
#include "visuals/render_image_ugui.h"

namespace engine {
class Image;
class ParticleSystem;
class RawImage;
class Text;
}  // namespace engine

namespace ricochet {

class GunSkinDisplay final : public OverlayDialogForm {
 public:
  static constexpr float kCountSeconds = 1.0f;
  static constexpr float kTurnDegreesPerSecond = 180.0f;
  static constexpr float kModelScale = 2.2f;
  static constexpr float kGrowSeconds = 0.5f;
  // The pose the gun model takes in the picture: tipped forward, and its own position that
  // centres our gun mesh on the turning axis.
  static constexpr engine::Vector3 kModelRotation{0.0f, 0.0f, -30.0f};
  static constexpr engine::Vector3 kModelLocalPosition{0.0f, 0.025f, -0.15f};

  // How a gun sits in the popup: the silhouette's scale and the model's place before the
  // render camera.
  struct Layout {
    float spriteScale = 1.4f;
    engine::Vector3 offset{0.0f, 0.0f, 3.6f};
  };
  // By the gun's number ("gun08" and "8" are gun 8); guns without a row of their own take
  // the default.
  static Layout LayoutOf(std::string_view gunId);

  // Set in the template.
  engine::Image* gunBackground = nullptr;  // the gun's silhouette
  engine::Image* gunFill = nullptr;        // the gun in colour, filled up to the progress
  engine::Text* progress = nullptr;
  engine::RawImage* gunModelRawImage = nullptr;
  engine::ParticleSystem* openFX = nullptr;  // made in the card's "OpenFX" holder when not set
  engine::Text* title = nullptr;

  void Fields(engine::FieldVisitor& v) override;
  void Init(const std::string& uiFormAssetName) override;
  void OnOpen(const std::any& userData, bool immediately) override;
  void OnClose(const std::any& userData, bool immediately) override;
  void Update() override;

  // The player took the gun: its model shows, turning.
  void CollectGun();

  // For tests and tools.
  int currentProgress() const { return currentProgress_; }
  bool unlockGun() const { return unlockGun_; }
  const GunData& gunData() const { return gunData_; }
  const Layout& layout() const { return layout_; }
  const RenderImageUGUI* renderImageUGUI() const { return renderImageUGUI_.get(); }
  engine::GameObject* gunModel() const { return gunModel_.Get(); }

 private:
  void ShowProgress(int percent);

  int currentProgress_ = 0;
  int targetProgress_ = 0;
  int initProgress_ = 0;
  float countInitialTime_ = 0.0f;
  float countTime_ = kCountSeconds;
  bool IsCountingProgress_ = false;
  bool unlockGun_ = false;
  GunData gunData_;
  Layout layout_;
  std::unique_ptr<RenderImageUGUI> renderImageUGUI_;  // made when the first gun is taken
  engine::Ref<engine::GameObject> gunModel_;
  engine::Tween grow_;
};

}  // namespace ricochet
