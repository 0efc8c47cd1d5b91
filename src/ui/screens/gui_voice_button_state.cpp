/*
 * Shows an on or off state by swapping the icon's sprite and moving and scaling the shadow image;
 * the state is not stored, so the caller passes it at each change.
 */
#include "ui/screens/gui_voice_button_state.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace ricochet {

REGISTER_COMPONENT(GUIVoiceButtonState);

void GUIVoiceButtonState::Fields(engine::FieldVisitor& v) {
  v.Field("img_Icon", img_Icon);
  v.Field("activeIcon", activeIcon);
  v.Field("deactiveIcon", deactiveIcon);
  v.Field("img_Shadow", img_Shadow);
  v.Field("button", button);
  v.Field("activeShadowPos", activeShadowPos);
  v.Field("activeShadowScale", activeShadowScale);
  v.Field("deactiveShadowPos", deactiveShadowPos);
  v.Field("deactiveShadowScale", deactiveShadowScale);
}

void GUIVoiceButtonState::SetState(bool isActive) {
  if (img_Icon != nullptr) {
    img_Icon->SetSprite(isActive ? activeIcon : deactiveIcon);
    // Sized after the sprite is set, since the two sprites may differ in size.
    img_Icon->SetNativeSize();
  }
  if (img_Shadow != nullptr) {
    // By default the active shadow sits at y -36 flipped upside down, the inactive one at y 36
    // upright.
    img_Shadow->transform()->SetLocalPosition(isActive ? activeShadowPos : deactiveShadowPos);
    img_Shadow->transform()->SetLocalScale(isActive ? activeShadowScale : deactiveShadowScale);
  }
}

}  // namespace ricochet
