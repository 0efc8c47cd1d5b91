#pragma once
// The announcement of a newly unlocked mode, with the mode's icon and name; it clears the
// pending unlock as it opens, so each unlock is announced once.
#include "defs/game_types.h"
#include "ui/overlay_dialog_form.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace ricochet {

class GameModeUnlockDialog final : public OverlayDialogForm {
 public:
  engine::Image* img_GameModeIcon = nullptr;
  engine::Text* text_GameModeText = nullptr;
  engine::Button* btn_Affirmative = nullptr;

  void Init(const std::string& uiFormAssetName) override;
  // userData: ModeUnlockParams; the mode is clamped to BOOM … MISSION.
  void OnOpen(const std::any& userData, bool immediately) override;
  void OnAffirmativeButtonClick();
  void NameTargets(ScreenTargets& targets) const override;
  GAME_TYPE shownMode() const { return shownMode_; }
  void Fields(engine::FieldVisitor& v) override;

 private:
  GAME_TYPE shownMode_ = GAME_TYPE::BOOM;
};

}  // namespace ricochet
