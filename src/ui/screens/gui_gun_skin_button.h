#pragma once
// One gun skin of the shop's gun tab: the gun's picture, or its dark silhouette while it
// is not earned, with a sign for in use, owned (tap to take) or locked. Guns are never
// sold: they are earned by winning levels.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace ricochet {

struct GunData;
struct SkinButtonConfig;

class GuiGunSkinButton final : public engine::Component {
 public:
  static constexpr engine::Vector3 NORMAL_ICON_POS{0.0f, 30.0f, 0.0f};
  static constexpr engine::Vector3 USED_ICON_POS{0.0f, 25.0f, 0.0f};
  static constexpr engine::Vector3 OFFSET{0.0f, -10.0f, 0.0f};

  // Set in the template.
  engine::Image* background = nullptr;
  engine::Image* shadow = nullptr;
  engine::Image* skinIcon = nullptr;  // a sprite of the gun atlas
  engine::GameObject* useSign = nullptr;
  engine::GameObject* usedSign = nullptr;
  engine::GameObject* lockSign = nullptr;
  engine::Button* button = nullptr;

  int id = 0;  // the gun's row in the gun table
  std::function<void(int)> onClickBtn;
  bool isLocked = false;
  bool isUsed = false;

  void Reset(int index, const GunData& gunData, bool isLock, bool isUsed, std::function<void(int)> clickBtn);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
};

// Shared by the two shop buttons: the look of a button in use, or not in use and
// active or dimmed, from the settings' button colours.
void ApplySkinButtonLook(const SkinButtonConfig* config, engine::Image* background, engine::Image* shadow, bool used,
                         bool active);
const SkinButtonConfig* CurrentSkinButtonConfig();

}  // namespace ricochet
