/*
 * Switches a mode entry of the main menu between its locked and unlocked looks. SetState shows one
 * of two containers, restyles the background, icon and name that both looks share, and then writes
 * the text of the look being shown; the locked look is also laid out from the unlock condition.
 * AdaptIcon sets only scales, which SetState never touches, so the two can be called in either
 * order. The two buttons are only held here for other code to wire.
 */
#include "ui/screens/gui_main_button_state.h"

#include "config/game_mode_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ricochet {

REGISTER_COMPONENT(GUIMainButtonState);

void GUIMainButtonState::Fields(engine::FieldVisitor& v) {
  v.Field("lockState", lockState);
  v.Field("unlockState", unlockState);
  v.Field("img_Background", img_Background);
  v.Field("sprite_Lock", sprite_Lock);
  v.Field("sprite_Unlock", sprite_Unlock);
  v.Field("img_ModeIcon", img_ModeIcon);
  v.Field("img_ModeIconBG", img_ModeIconBG);
  v.Field("lockModeIconColor", lockModeIconColor);
  v.Field("unlockModeIconColor", unlockModeIconColor);
  v.Field("text_ModeName", text_ModeName);
  v.Field("lockTextColor", lockTextColor);
  v.Field("unlockTextColor", unlockTextColor);
  v.Field("text_LockContent", text_LockContent);
  v.Field("text_UnlockContent", text_UnlockContent);
  v.Field("medalIcon", medalIcon);
  v.Field("img_UnlockConditionBG", img_UnlockConditionBG);
  v.Field("levelButton", levelButton);
  v.Field("playButton", playButton);
}

// `content` goes to the text of whichever look is shown: the requirement when locked, the mode's
// progress when unlocked. `unlockCondition` is read only in the locked case.
void GUIMainButtonState::SetState(MainButtonState state, const std::string& content,
                                  const GameModeUnlockCondition& unlockCondition) {
  state_ = state;
  const bool unlocked = state == MainButtonState::Unlock;
  if (lockState != nullptr) lockState->SetActive(!unlocked);
  if (unlockState != nullptr) unlockState->SetActive(unlocked);
  if (img_Background != nullptr) img_Background->SetSprite(unlocked ? sprite_Unlock : sprite_Lock);
  if (img_ModeIcon != nullptr) img_ModeIcon->color = unlocked ? unlockModeIconColor : lockModeIconColor;
  if (text_ModeName != nullptr) text_ModeName->color = unlocked ? unlockTextColor : lockTextColor;
  if (unlocked) {
    if (text_UnlockContent != nullptr) text_UnlockContent->SetText(content);
    // The locked parts keep their last text and layout from here on, and are set afresh by the
    // next call with Lock.
    return;
  }
  if (text_LockContent != nullptr) {
    text_LockContent->SetText(content);
    // A day requirement stands alone; a star requirement leaves room for its star.
    text_LockContent->transform()->SetLocalPosition({unlockCondition.dailyUnlock ? 0.0f : 17.75f, 0.0f, 0.0f});
  }
  // The star shows only for a star requirement. For a day requirement it is hidden and its
  // position left alone, since the next star requirement sets it again.
  if (medalIcon != nullptr) {
    medalIcon->gameObject()->SetActive(!unlockCondition.dailyUnlock);
    if (!unlockCondition.dailyUnlock) {
      // The wide plate is 32 wider than the narrow one, so its left edge lies 16 further out, and
      // the star moves by the same 16. With a shared centre it stays 20 inside the edge: -60
      // against -80, or -44 against -64.
      medalIcon->transform()->SetLocalPosition({unlockCondition.useMaxLayout ? -60.0f : -44.0f, 0.0f, 0.0f});
    }
  }
  if (img_UnlockConditionBG != nullptr) {
    if (auto* rect = img_UnlockConditionBG->rectTransform()) {
      // Only the width depends on the layout; the height is 52 in both.
      rect->SetSize({unlockCondition.useMaxLayout ? 160.0f : 128.0f, 52.0f});
    }
  }
}

// Icon and icon background are scaled separately, and a missing one does not stop the other. The
// scales replace the old ones rather than multiply them, so repeated calls do not add up.
void GUIMainButtonState::AdaptIcon(const engine::Vector3& targetScale, const engine::Vector3& targetBGScale) {
  if (img_ModeIcon != nullptr) img_ModeIcon->transform()->SetLocalScale(targetScale);
  if (img_ModeIconBG != nullptr) img_ModeIconBG->transform()->SetLocalScale(targetBGScale);
}

}  // namespace ricochet
