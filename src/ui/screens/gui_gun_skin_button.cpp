/*
 * Dresses one gun entry of the shop and passes on taps. Awake wires the button to a handler that
 * reads `onClickBtn` and `id` at the moment of the tap, so Reset can later point the same entry at
 * another gun without wiring it again. The two free functions find the button settings and apply
 * the background and shadow, and the character skin button calls them as well.
 */
#include "ui/screens/gui_gun_skin_button.h"

#include "config/config_item_data.h"
#include "config/gun_data.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/game_manager.h"

namespace ricochet {

REGISTER_COMPONENT(GuiGunSkinButton);

// Null while there is no GameManager. The pointer leads into the manager's own settings, so it is
// fetched anew for each Reset rather than kept.
const SkinButtonConfig* CurrentSkinButtonConfig() {
  const GameManager* manager = GameManager::Instance();
  return manager != nullptr ? &manager->settings().skinButtonConfig : nullptr;
}

void ApplySkinButtonLook(const SkinButtonConfig* config, engine::Image* background, engine::Image* shadow, bool used,
                         bool active) {
  if (config == nullptr) return;
  if (background != nullptr) {
    background->SetSprite(used ? config->usedBG : config->normalBG);
    // `used` is tested first, so `active` makes no difference to the background of a button in
    // use.
    background->color = used ? engine::Color(1.0f) : active ? config->activeBGColor : config->deactiveBGColor;
  }
  if (shadow != nullptr) {
    shadow->gameObject()->SetActive(!used);
    shadow->color = active ? config->activeShadowColor : config->deactiveShadowColor;
  }
}

void GuiGunSkinButton::Fields(engine::FieldVisitor& v) {
  v.Field("background", background);
  v.Field("shadow", shadow);
  v.Field("skinIcon", skinIcon);
  v.Field("useSign", useSign);
  v.Field("usedSign", usedSign);
  v.Field("lockSign", lockSign);
  v.Field("button", button);
}

void GuiGunSkinButton::Awake() {
  if (button != nullptr) button->onClick.Set([this] {
      if (onClickBtn) onClickBtn(id);
    });
}

void GuiGunSkinButton::Reset(int index, const GunData& gunData, bool isLock, bool used, std::function<void(int)> clickBtn) {
  id = index;
  isLocked = isLock;
  isUsed = used;
  onClickBtn = std::move(clickBtn);
  if (skinIcon != nullptr) {
    // A gun not yet earned shows only its outline: the player sees what there is to win.
    skinIcon->SetSprite(isLock ? gunData.icon_bg_name : gunData.icon_name);
    // With no main atlas in the settings the icon keeps the atlas it already has.
    if (const GameManager* manager = GameManager::Instance(); manager != nullptr && !manager->settings().mainAtlas.empty()) {
      skinIcon->atlas = manager->settings().mainAtlas;
    }
    // The size is taken after the sprite and atlas are set, since it follows from the picture they
    // select.
    skinIcon->SetNativeSize();
    skinIcon->transform()->SetLocalPosition(used ? USED_ICON_POS : NORMAL_ICON_POS);
  }
  if (usedSign != nullptr) usedSign->SetActive(used);
  // One sign of the three shows. Being in use wins over the lock, so `used` and `isLock` together
  // light `usedSign` alone.
  if (useSign != nullptr) useSign->SetActive(!used && !isLock);
  if (lockSign != nullptr) lockSign->SetActive(!used && isLock);
  // `active` is fixed at true: a locked gun keeps the bright button colours and is told apart by
  // its silhouette and lock sign.
  ApplySkinButtonLook(CurrentSkinButtonConfig(), background, shadow, used, true);
}

}  // namespace ricochet
