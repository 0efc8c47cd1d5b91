#pragma once
// One mode entry of the main menu: a locked look (the unlock requirement) and an unlocked
// look (the mode's stars and its play button), with the button that opens the mode's list.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace ricochet {

struct GameModeUnlockCondition;

enum class MainButtonState { Lock = 0, Unlock = 1 };

class GUIMainButtonState final : public engine::Component {
 public:
  engine::GameObject* lockState = nullptr;
  engine::GameObject* unlockState = nullptr;
  engine::Image* img_Background = nullptr;
  std::string sprite_Lock;
  std::string sprite_Unlock;
  engine::Image* img_ModeIcon = nullptr;
  engine::Image* img_ModeIconBG = nullptr;
  engine::Color lockModeIconColor{0.6f, 0.6f, 0.65f, 1.0f};
  engine::Color unlockModeIconColor{1.0f};
  engine::Text* text_ModeName = nullptr;
  engine::Color lockTextColor{0.75f, 0.75f, 0.8f, 1.0f};
  engine::Color unlockTextColor{1.0f};
  engine::Text* text_LockContent = nullptr;
  engine::Text* text_UnlockContent = nullptr;
  engine::RectTransform* medalIcon = nullptr;
  engine::Image* img_UnlockConditionBG = nullptr;
  engine::Button* levelButton = nullptr;
  engine::Button* playButton = nullptr;

  void SetState(MainButtonState state, const std::string& content, const GameModeUnlockCondition& unlockCondition);
  void AdaptIcon(const engine::Vector3& targetScale, const engine::Vector3& targetBGScale);
  MainButtonState state() const { return state_; }

  void Fields(engine::FieldVisitor& v) override;

 private:
  MainButtonState state_ = MainButtonState::Unlock;
};

}  // namespace ricochet
