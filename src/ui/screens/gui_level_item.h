#pragma once
// One level button of the level select: its number, up to three medals or a lock.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ricochet {

struct LevelItemConfig;

class GUILevelItem final : public engine::Component {
 public:
  // The number sits in the middle without medals, higher up with them.
  static constexpr engine::Vector3 LEVEL_NUMBER_CENTER_POS{0.0f, 2.0f, 0.0f};
  static constexpr engine::Vector3 LEVEL_NUMBER_UPPER_POS{0.0f, 24.0f, 0.0f};

  engine::Button* levelBtn = nullptr;
  engine::Image* background = nullptr;
  engine::Image* lockIcon = nullptr;
  engine::GameObject* medalsContainer = nullptr;
  std::vector<engine::Image*> medalList;
  engine::Text* levelLabel = nullptr;

  // `islast`: the level to play next, shown without medals.
  void Reset(int level, int starNum, bool isUnLock, std::function<void(int)> clickItem, bool islast,
             const LevelItemConfig& looks);
  int curLevel() const { return curLevel_; }
  void Fields(engine::FieldVisitor& v) override;

 private:
  int curLevel_ = 0;
  std::function<void(int)> onClickItem_;
};

}  // namespace ricochet
