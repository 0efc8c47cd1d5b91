#pragma once
// One themed row of the level select: the theme's title and backdrop and the buttons of
// its 32 (CLASSIC) or 16 levels.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ricochet {

class GUILevelItem;
struct LevelLineInfo;

class GUILevelTheme final : public engine::Component {
 public:
  // Size offsets of the row's backdrop for a row of 32 levels and one of 16.
  static constexpr engine::Vector2 CLASSIC_SIZE{0.0f, 1292.0f};
  static constexpr engine::Vector2 NORMAL_SIZE{0.0f, 751.0f};

  engine::Image* themeIcon = nullptr;
  engine::Text* thememTitle = nullptr;
  engine::Image* background = nullptr;
  engine::Image* titleBackground = nullptr;
  std::vector<GUILevelItem*> levelItemList;

  struct RowState {
    int curLevel = 0;           // the highest level the player may play
    const std::vector<int>* playerScores = nullptr;  // stars by level from 1
    int previousLevel = 0;      // the level entered last (gets the marker)
    int typeAddition = 0;       // mode × 1000
    int levelCountPerTheme = 32;
    engine::GameObject* hint = nullptr;  // the marker of the level entered last
  };
  void Reset(int lineNum, const LevelLineInfo& info, const RowState& state, std::function<void(int)> clickLevelItem);

  void Fields(engine::FieldVisitor& v) override;

 private:
  std::function<void(int)> onClickLevelItem_;
};

}  // namespace ricochet
