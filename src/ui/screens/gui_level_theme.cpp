/*
 * Fills one row of the level select: first the theme's pictures and title, then one item per
 * level. For each item Reset works out the level number, its stars and whether it is open or next
 * from the RowState, and passes the result to GUILevelItem::Reset. A tap comes back the same way,
 * from the item to the row, which plays the click sound and forwards the level to the callback it
 * stored.
 */
#include "ui/screens/gui_level_theme.h"

#include "audio/sound_manager.h"
#include "config/config_item_data.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_manager.h"
#include "ui/screens/gui_level_item.h"

namespace ricochet {

REGISTER_COMPONENT(GUILevelTheme);

namespace {
constexpr int kClickSound = 202;
constexpr int kMissionTypeAddition = 3500;  // above it the row lists missions
constexpr engine::Vector3 kHintPosition{0.0f, 3.25f, 0.0f};
}  // namespace

void GUILevelTheme::Fields(engine::FieldVisitor& v) {
  v.Field("themeIcon", themeIcon);
  v.Field("thememTitle", thememTitle);
  v.Field("background", background);
  v.Field("titleBackground", titleBackground);
  v.Field("levelItemList", levelItemList);
}

void GUILevelTheme::Reset(int lineNum, const LevelLineInfo& info, const RowState& state,
                          std::function<void(int)> clickLevelItem) {
  onClickLevelItem_ = std::move(clickLevelItem);
  GameManager* manager = GameManager::Instance();
  // Without a manager there are no settings to draw from, so the row keeps its present look; the
  // new callback is already in place.
  if (manager == nullptr) return;
  const ConfigItemData& config = manager->settings();
  // An index outside the theme list leaves the theme parts as they were, and the levels are still
  // filled in.
  if (info.themeIndex >= 0 && info.themeIndex < static_cast<int>(config.themeInfos.size())) {
    const ThemeInfo& theme = config.themeInfos[static_cast<size_t>(info.themeIndex)];
    if (background != nullptr) background->SetSprite(theme.BG);
    if (titleBackground != nullptr) titleBackground->SetSprite(theme.titleBG);
    if (thememTitle != nullptr) {
      thememTitle->color = theme.titleColor;
      thememTitle->SetText(theme.name);
    }
    // The icon and the title share the middle of the title bar.
    if (thememTitle != nullptr) {
      // Only x is recomputed below. The title's height comes from the template and is given to the
      // icon too.
      const float y = thememTitle->transform()->localPosition().y;
      const bool withIcon = !theme.icon.empty() && themeIcon != nullptr;
      if (themeIcon != nullptr) themeIcon->gameObject()->SetActive(withIcon);
      if (withIcon) {
        themeIcon->SetSprite(theme.icon);
        const float iconWidth = themeIcon->rectTransform()->rect().width();
        // Each part moves by half the other's width, which centres the pair when both have middle
        // pivots. With a title 200 wide and an icon 40 wide, the icon goes to -100 and the title
        // to 20, together covering -120 to 120. The title's text must be set before this, as its
        // width is read here.
        themeIcon->transform()->SetLocalPosition({-0.5f * thememTitle->preferredWidth(), y, 0.0f});
        thememTitle->transform()->SetLocalPosition({0.5f * iconWidth, y, 0.0f});
      } else {
        thememTitle->transform()->SetLocalPosition({0.0f, y, 0.0f});
      }
    }
  }

  const int n = state.levelCountPerTheme;
  // Rows count from 0 and levels from 1: with 32 levels per theme, row 1 has base 32 and shows
  // levels 33 to 64.
  const int base = lineNum * n;
  const int recorded = state.playerScores != nullptr ? static_cast<int>(state.playerScores->size()) : 0;
  const bool testMode = manager->IsTestMode();
  for (int i = 0; i < static_cast<int>(levelItemList.size()); ++i) {
    GUILevelItem* item = levelItemList[static_cast<size_t>(i)];
    if (item == nullptr) continue;
    // Items past the theme's count are switched off, not removed, so a later Reset with a larger
    // count can show them again.
    if (i >= n) {
      item->gameObject()->SetActive(false);
      continue;
    }
    item->gameObject()->SetActive(true);
    const int level = base + i + 1;
    // Level 1 is at index 0 of the scores. A level past the end of the list, or a missing list,
    // counts as 0 stars.
    const bool hasEntry = level <= recorded;
    const int stars = hasEntry ? (*state.playerScores)[static_cast<size_t>(level - 1)] : 0;
    bool unlocked = false;
    bool current = false;
    // Test mode ignores the player's progress: a level is open if its data exists, and none is
    // marked as next. Levels are looked up by mode and number together, so addition 1000 and level
    // 5 look for key 1005.
    if (testMode) {
      unlocked = state.typeAddition > kMissionTypeAddition
                     ? level <= static_cast<int>(manager->missionInfoList().size())
                     : manager->levelDataDic().count(state.typeAddition + level) > 0;
    } else {
      unlocked = level <= state.curLevel;
      current = level == state.curLevel;
      // The star list decides the exceptions: the last recorded level is done unless it is
      // the only one, and with one record every unrecorded level counts as the next.
      if (hasEntry && level == recorded && recorded != 1) current = false;
      // This also marks levels that are still locked, which does no more than set the flag, since
      // the item heeds it only on an open level.
      if (recorded == 1 && !hasEntry) current = true;
    }
    item->Reset(level, stars, unlocked, [this](int chosen) {
      if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(kClickSound);
      if (onClickLevelItem_) onClickLevelItem_(chosen);
    }, current, config.levelItemConfig);
    // Only the row holding the last entered level takes the marker; other rows do not touch it.
    // Its position, rotation and scale are set again under the new parent, so nothing carries over
    // from the item it sat on before.
    if (level == state.previousLevel && state.hint != nullptr) {
      state.hint->transform()->SetParent(item->transform(), false);
      state.hint->transform()->SetLocalPosition(kHintPosition);
      state.hint->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
      state.hint->transform()->SetLocalScale(engine::Vector3(1.0f));
      state.hint->SetActive(true);
    }
  }
  if (background != nullptr) {
    if (auto* rect = background->rectTransform()) {
      // A theme with fewer levels than the row has items gets the low backdrop: 16 levels in a row
      // of 32 items use NORMAL_SIZE, 32 use CLASSIC_SIZE.
      rect->sizeDelta = n < static_cast<int>(levelItemList.size()) ? NORMAL_SIZE : CLASSIC_SIZE;
    }
  }
}

}  // namespace ricochet
