/*
 * Dresses one character skin of the shop's grid. Reset first boils its three flags down to a
 * single sign, and the signs, the label and the button colours all follow from that one value, so
 * they cannot disagree. The settings lookup and the colouring are shared with the gun button, and
 * Awake connects taps to whatever callback and `id` the latest Reset stored.
 */
#include "ui/screens/gui_skin_button.h"

#include <fmt/format.h>

#include "config/config_item_data.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "ui/screens/gui_gun_skin_button.h"

namespace ricochet {

REGISTER_COMPONENT(GUISkinButton);

namespace {
// The shop's icons, one picture per skin, rendered from the skins' models.
constexpr std::string_view kIconFolder = "UI/SkinIcons/";
}  // namespace

void GUISkinButton::Fields(engine::FieldVisitor& v) {
  v.Field("background", background);
  v.Field("shadow", shadow);
  v.Field("skinIcon", skinIcon);
  v.Field("useSign", useSign);
  v.Field("usedSign", usedSign);
  v.Field("priceSign", priceSign);
  v.Field("lockSign", lockSign);
  v.Field("dailyLabel", dailyLabel);
  v.Field("goldLabel", goldLabel);
  v.Field("button", button);
}

void GUISkinButton::Awake() {
  // The handler does not look at the state, so a tap on a locked or unsold skin is reported too
  // and the receiver has to tell them apart.
  if (button != nullptr) button->onClick.Set([this] {
      if (onClickBtn) onClickBtn(id);
    });
}

void GUISkinButton::Reset(int index, int value, bool isLock, bool used, bool owned, std::function<void(int)> clickBtn) {
  id = index;
  isLocked = isLock;
  isUsed = used;
  isGet = owned;
  onClickBtn = std::move(clickBtn);
  const SkinButtonConfig* config = CurrentSkinButtonConfig();
  if (skinIcon != nullptr) {
    // Without settings, or with an index outside the icon list, the picture stays as it was while
    // the position and signs are still updated.
    if (config != nullptr && index >= 0 && index < static_cast<int>(config->skinIcons.size())) {
      skinIcon->texture = std::string(kIconFolder) + config->skinIcons[static_cast<size_t>(index)];
    }
    engine::Vector3 at = used ? USED_ICON_POS : NORMAL_ICON_POS;
    // The offset is added to either place: skin 1 sits at y = 15 when in use and y = 20 otherwise.
    if (index == 1) at += OFFSET;
    skinIcon->transform()->SetLocalPosition(at);
  }
  enum class Sign { Used, Owned, Locked, ForSale };
  // The order settles overlapping flags. A skin both owned and locked counts as Owned, so a
  // bonus-day skin the player already has no longer shows its day; with no flag set it is for
  // sale.
  const Sign sign = used ? Sign::Used : owned ? Sign::Owned : isLock ? Sign::Locked : Sign::ForSale;
  if (usedSign != nullptr) usedSign->SetActive(sign == Sign::Used);
  if (useSign != nullptr) useSign->SetActive(sign == Sign::Owned);
  if (lockSign != nullptr) lockSign->SetActive(sign == Sign::Locked);
  if (priceSign != nullptr) priceSign->SetActive(sign == Sign::ForSale);
  // `value` is a day here and a price on the next line, so only the label of the sign being shown
  // is written. A value of 4 gives "DAY4" when locked and "4" when for sale.
  if (sign == Sign::Locked && dailyLabel != nullptr) dailyLabel->SetText(fmt::format("DAY{}", value));
  if (sign == Sign::ForSale && goldLabel != nullptr) goldLabel->SetText(std::to_string(value));
  // The colours go by the chosen sign, not the raw flags: an owned skin stays bright even if
  // `isLock` is set, and only the Locked sign dims the button.
  ApplySkinButtonLook(config, background, shadow, sign == Sign::Used, sign != Sign::Locked);
}

}  // namespace ricochet
