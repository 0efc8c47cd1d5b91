/*
 * Sizes the strip behind the banner from the banner's top edge in screen pixels, converted into
 * the local space of the strip's parent. Start delays this by two frames through a coroutine,
 * while Adapt can also be called directly and does nothing without a strip or a parent rectangle.
 */
#include "visuals/banner_bg_adaptor.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/desktop_host.h"

namespace ricochet {

REGISTER_COMPONENT(BannerBGAdaptor);

void BannerBGAdaptor::Fields(engine::FieldVisitor& v) { v.Field("bannerBG", bannerBG); }

void BannerBGAdaptor::Start() { StartCoroutine(AdaptAfterTwoFrames()); }

engine::Routine BannerBGAdaptor::AdaptAfterTwoFrames() {
  co_await engine::WaitFrames{2};
  Adapt();
}

float BannerBGAdaptor::BannerTopOnScreen() {
  if (DesktopHost* desktop = DesktopHost::Current()) {
    // A host that reports no strip falls through to the computed bottom rectangle.
    if (std::optional<engine::UiRect> strip = desktop->BannerRect()) return strip->max.y;
  }
  return DesktopHost::BannerRectFor(engine::Canvas::safeArea(), engine::Screen::dpi(), DesktopHost::BannerPosition::Bottom).max.y;
}

void BannerBGAdaptor::Adapt() {
  if (bannerBG == nullptr) return;
  engine::Transform* parentTransform = bannerBG->transform()->parent();
  auto* parent = parentTransform != nullptr ? parentTransform->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (parent == nullptr) return;
  const engine::UiRect area = parent->rect();
  const std::optional<engine::Vector2> local = parent->ScreenToLocal({0.0f, BannerTopOnScreen()});
  // The fallback is measured from the parent's bottom edge, so it gives a height of 105 wherever
  // the parent's origin lies. A banner top below that edge gives 0, not a negative height.
  const float top = local ? local->y : area.min.y + kFallbackLocalY;
  const float height = std::max(0.0f, top - area.min.y);
  engine::Log::Info("banner height: {}", height);
  bannerBG->sizeDelta = {0.0f, height};
}

}  // namespace ricochet
