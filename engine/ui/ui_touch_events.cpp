/*
 * Lets a listener claim a touch for its element, and registers the touch events component.
 */
#include "engine/ui/ui_touch_events.h"

#include "engine/core/component_registry.h"
#include "engine/ui/ui_input.h"

namespace engine {

void UiTouchEvent::CaptureTouch() const {
  if (input != nullptr && target != nullptr) input->Capture(target);
}

REGISTER_COMPONENT(UiTouchEvents);

}  // namespace engine
