#pragma once
// One character skin of the shop's grid: its icon, and one sign for its state — in use,
// owned (tap to wear), for sale (its price) or kept for a daily-bonus day ("DAY4").
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace ricochet {

class GUISkinButton final : public engine::Component {
 public:
  static constexpr engine::Vector3 NORMAL_ICON_POS{0.0f, 30.0f, 0.0f};
  static constexpr engine::Vector3 USED_ICON_POS{0.0f, 25.0f, 0.0f};
  // Skin 1's model stands taller in its icon.
  static constexpr engine::Vector3 OFFSET{0.0f, -10.0f, 0.0f};

  // Set in the template.
  engine::Image* background = nullptr;
  engine::Image* shadow = nullptr;
  engine::RawImage* skinIcon = nullptr;  // the icon picture rendered from the skin's models
  engine::GameObject* useSign = nullptr;
  engine::GameObject* usedSign = nullptr;
  engine::GameObject* priceSign = nullptr;
  engine::GameObject* lockSign = nullptr;
  engine::Text* dailyLabel = nullptr;
  engine::Text* goldLabel = nullptr;
  engine::Button* button = nullptr;

  int id = 0;
  std::function<void(int)> onClickBtn;
  bool isLocked = false;
  bool isUsed = false;
  bool isGet = false;

  // `value` is the price, or the bonus day of a daily-bonus skin; the first matching state
  // shows: used, owned (`isGet`), locked, for sale.
  void Reset(int index, int value, bool isLock, bool isUsed, bool isGet, std::function<void(int)> clickBtn);

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace ricochet
