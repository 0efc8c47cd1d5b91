/*
 * Draws one level button entirely from the values handed to Reset, and decides nothing about
 * progress itself. Reset rewrites each part it has for both the locked and the unlocked case, so
 * an item can be reused for another level. Taps go to the callback given last, with the level
 * given last.
 */
#include "ui/screens/gui_level_item.h"

#include "config/level_select_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace ricochet {

REGISTER_COMPONENT(GUILevelItem);

void GUILevelItem::Fields(engine::FieldVisitor& v) {
  v.Field("levelBtn", levelBtn);
  v.Field("background", background);
  v.Field("lockIcon", lockIcon);
  v.Field("medalsContainer", medalsContainer);
  v.Field("medalList", medalList);
  v.Field("levelLabel", levelLabel);
}

void GUILevelItem::Reset(int level, int starNum, bool isUnLock, std::function<void(int)> clickItem, bool islast,
                         const LevelItemConfig& looks) {
  curLevel_ = level;
  if (levelLabel != nullptr) levelLabel->SetText(std::to_string(level));
  if (lockIcon != nullptr) lockIcon->gameObject()->SetActive(!isUnLock);
  if (background != nullptr) background->SetSprite(isUnLock ? looks.activeBG : looks.deactiveBG);
  if (levelBtn != nullptr) levelBtn->SetInteractable(isUnLock);
  // Medals need a level that is open and is not the next one to play; a locked level hides them
  // whatever `starNum` is.
  const bool medals = isUnLock && !islast;
  if (medalsContainer != nullptr) medalsContainer->SetActive(medals);
  if (medals) {
    for (size_t k = 0; k < medalList.size(); ++k) {
      // The dim sprite is set as well as the lit one, which clears medals left from an earlier
      // level. With `starNum` 2, medals 0 and 1 are lit and the rest dimmed.
      if (medalList[k] != nullptr) medalList[k]->SetSprite(static_cast<int>(k) < starNum ? looks.activeStarBG : looks.deactiveStarBG);
    }
  }
  if (levelLabel != nullptr) {
    levelLabel->color = isUnLock ? looks.activeColor : looks.deactiveColor;
    // Only an open level marked `islast` centres its number. A locked one keeps the upper place,
    // although its medals are hidden.
    levelLabel->transform()->SetLocalPosition(isUnLock && islast ? LEVEL_NUMBER_CENTER_POS : LEVEL_NUMBER_UPPER_POS);
  }
  onClickItem_ = std::move(clickItem);
  if (levelBtn != nullptr) {
    levelBtn->onClick.Set([this] {
      if (onClickItem_) onClickItem_(curLevel_);
    });
  }
}

}  // namespace ricochet
