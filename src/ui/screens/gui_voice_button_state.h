#pragma once
// The main menu's sound switch: its icon and the shadow under it follow the switch.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace ricochet {

class GUIVoiceButtonState final : public engine::Component {
 public:
  engine::Image* img_Icon = nullptr;
  std::string activeIcon = "SoundOn";
  std::string deactiveIcon = "SoundOff";
  engine::Image* img_Shadow = nullptr;
  engine::Button* button = nullptr;
  engine::Vector3 activeShadowPos{0.0f, -36.0f, 0.0f};
  engine::Vector3 activeShadowScale{1.0f, -1.0f, 1.0f};
  engine::Vector3 deactiveShadowPos{0.0f, 36.0f, 0.0f};
  engine::Vector3 deactiveShadowScale{1.0f, 1.0f, 1.0f};

  void SetState(bool isActive);
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace ricochet
