/*
 * Dresses one daily reward button for its state. SetState stores the state, picks one of three
 * colour sets loaded from the template and decides whether the day label or the check mark shows;
 * UpdateColorConfig then applies the set to the images. Parts the template leaves out are skipped.
 */
#include "ui/screens/gui_daily_button_state.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace ricochet {

REGISTER_COMPONENT(GUIDailyButtonState);

void GUIDailyButtonState::Colors::Fields(engine::FieldVisitor& v) {
  v.Field("backgroundColor", backgroundColor);
  v.Field("bottomColor", bottomColor);
  v.Field("shadowColor", shadowColor);
  v.Field("rewardIconColor", rewardIconColor);
}

void GUIDailyButtonState::Fields(engine::FieldVisitor& v) {
  v.Field("img_Background", img_Background);
  v.Field("img_Bottom", img_Bottom);
  v.Field("img_Shadow", img_Shadow);
  v.Field("img_RewardIcon", img_RewardIcon);
  v.Field("img_CheckMark", img_CheckMark);
  v.Field("text_RewardAmount", text_RewardAmount);
  v.Field("text_Day", text_Day);
  // Each colour set is a group of fields and is visited as a record through its own Fields method.
  v.Record("activeColorConfig", activeColorConfig);
  v.Record("deactiveColorConfig", deactiveColorConfig);
  v.Record("claimedColorConfig", claimedColorConfig);
  v.Field("button", button);
}

// Label and check mark are switched off first, so a button moving from Active to Claimed does not
// keep its day label. Claimed then shows only the mark, Active only the label, Deactive neither.
// An amount not above kGoldAbove leaves the number text as it was.
void GUIDailyButtonState::SetState(DailyButtonState currentState, int rewardAmount) {
  state_ = currentState;
  if (text_Day != nullptr) text_Day->gameObject()->SetActive(false);
  if (img_CheckMark != nullptr) img_CheckMark->gameObject()->SetActive(false);
  // Only gold is a number on the button; a special day's value says which reward it is.
  if (rewardAmount > kGoldAbove && text_RewardAmount != nullptr) text_RewardAmount->SetText(std::to_string(rewardAmount));
  switch (currentState) {
    case DailyButtonState::Claimed:
      UpdateColorConfig(claimedColorConfig);
      if (img_CheckMark != nullptr) img_CheckMark->gameObject()->SetActive(true);
      break;
    case DailyButtonState::Deactive:
      UpdateColorConfig(deactiveColorConfig);
      break;
    case DailyButtonState::Active:
      UpdateColorConfig(activeColorConfig);
      if (text_Day != nullptr) text_Day->gameObject()->SetActive(true);
      break;
  }
}

// All four colours are replaced together, so nothing of the previous state's set remains on the
// images present.
void GUIDailyButtonState::UpdateColorConfig(const DailyButtonColorConfig& config) {
  if (img_Background != nullptr) img_Background->color = config.backgroundColor;
  if (img_Bottom != nullptr) img_Bottom->color = config.bottomColor;
  if (img_Shadow != nullptr) img_Shadow->color = config.shadowColor;
  if (img_RewardIcon != nullptr) img_RewardIcon->color = config.rewardIconColor;
}

}  // namespace ricochet
