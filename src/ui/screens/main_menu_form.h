#pragma once
// The hub of the menus: one entry per mode (its level list, and a play button that goes
// straight into the mode's next level), the skin shop with its marker, the sound switch
// and the player's gold. Everything is read fresh at every opening.
#include "engine/core/routine.h"
#include "ui/form_names.h"
#include "ui/hardware_closable.h"
#include "ui/menu_form.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace ricochet {

class GUIMainButtonState;
class GUIVoiceButtonState;

class MainMenuForm final : public MenuForm, public IHardwareClosable {
 public:
  // A skin can be won with this much gold: the skin button shows its marker.
  static constexpr int kSkinHintGold = 5000;

  GUIVoiceButtonState* voiceBtn = nullptr;
  engine::Button* classicBtn = nullptr;
  engine::Button* classicLevelBtn = nullptr;
  GUIMainButtonState* boomBtn = nullptr;
  GUIMainButtonState* rescueBtn = nullptr;
  GUIMainButtonState* survivalBtn = nullptr;
  GUIMainButtonState* missionBtn = nullptr;
  engine::Button* skinBtn = nullptr;
  engine::Text* classicLabel = nullptr;
  engine::Text* moneyLabel = nullptr;
  engine::GameObject* skinHint = nullptr;
  engine::Transform* classicRoot = nullptr;
  engine::Image* classicIconBG = nullptr;

  void Init(const std::string& uiFormAssetName) override;
  void OnOpen(const std::any& userData, bool immediately) override;
  void OnClickBackBtn() override;
  void NameTargets(ScreenTargets& targets) const override;
  void Fields(engine::FieldVisitor& v) override;

  // Every opening: gold, stars, locks, the sound switch and the skin marker.
  void Reset();
  void UpdateGameModeItemsState();
  GUIMainButtonState* EntryOf(GAME_TYPE mode) const;

  void OnClickVoiceBtn();
  void OnClickModeBtn(GAME_TYPE mode);
  void OnClickSkinBtn();
  // Straight into the mode's next level (also during the slide-in).
  void EnterLevel(GAME_TYPE mode);

  float scaleMultiplier() const { return scaleMultiplier_; }

 private:
  void SetGameModeItemState(GAME_TYPE mode, int bonusDays, int allStars);
  engine::Routine CalculateSizeAdapte();
  static void PlayClick();

  LevelParams levelParams;
  float scaleMultiplier_ = 1.0f;
  bool adapteIcon = false;
  bool adapting_ = false;
};

}  // namespace ricochet
