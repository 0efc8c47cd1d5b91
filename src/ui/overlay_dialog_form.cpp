/*
 * Puts the popup under the overlay canvas, or under the UI component itself when there is no such
 * canvas; without a UI component the parent is null.
 */
#include "ui/overlay_dialog_form.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "ui/ui_component.h"

namespace ricochet {

REGISTER_COMPONENT(OverlayDialogForm);

engine::Transform* OverlayDialogForm::FormParent() const {
  UIComponent* manager = UIComponent::instance;
  if (manager == nullptr) return nullptr;
  engine::Canvas* overlay = manager->OverlayCanvas();
  return overlay != nullptr ? overlay->transform() : manager->transform();
}

}  // namespace ricochet
