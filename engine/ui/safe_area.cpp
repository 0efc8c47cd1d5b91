/*
 * Turns the safe area into anchors, as shares of the screen, with no size or position offset.
 */
#include "engine/ui/safe_area.h"

#include "engine/core/component_registry.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void SafeArea::ArrangeChildren(RectTransform& self) {
  const UiRect area = Canvas::safeArea();
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // On a screen 2000 high, an area from 100 to 1900 gives y anchors 0.05 and 0.95.
  self.anchorMin = glm::clamp(area.min / screen, Vector2(0.0f), Vector2(1.0f));
  self.anchorMax = glm::clamp(area.max / screen, Vector2(0.0f), Vector2(1.0f));
  self.sizeDelta = {0.0f, 0.0f};
  self.SetAnchoredPosition({0.0f, 0.0f});
}

REGISTER_COMPONENT(SafeArea);

}  // namespace engine
