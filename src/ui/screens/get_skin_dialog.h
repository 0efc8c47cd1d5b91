#pragma once
// The page that presents a character skin just given (the daily bonus's skin day): a live,
// slowly turning 3D portrait of it, a button to put it on and one to close. The game's skin
// light is on while it shows.
#include "engine/core/object.h"
#include "ui/page_base.h"

namespace engine {
class GameObject;
}

namespace ricochet {

class RenderImage;

class GetSkinDialog final : public Dialog {
 public:
  // Degrees the portrait turns at each drawing (a frame).
  static constexpr float kTurnPerFrame = 0.6f;

  RenderImage* renderImg = nullptr;
  int skId = -1;

  void InitItems() override;
  void OnShow() override;
  // Shows skin `skinId` in the portrait, posed and scaled by the settings' skin scale.
  void Reset(int skinId);
  void OnClickCloseBtn();
  void OnClickUseBtn();
  void NameTargets(ScreenTargets& targets) const override;

 private:
  void SwitchSkinLight(bool on) const;
  engine::Ref<engine::GameObject> closeBtn_, useBtn_;
};

}  // namespace ricochet
