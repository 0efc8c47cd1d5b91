#pragma once
// Paints the strip behind the advertising banner: two frames after it starts (the canvas
// has its size by then) it sets `bannerBG`'s height to reach from its parent's bottom edge
// up to the banner's top, 50 dp above the bottom of the safe area, so the menu's own art
// ends where the banner begins on every screen.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class RectTransform;
}

namespace ricochet {

class BannerBGAdaptor final : public engine::Component {
 public:
  static constexpr float kBannerDp = 50.0f;
  static constexpr float kFallbackLocalY = 105.0f;  // when the point cannot be converted

  engine::RectTransform* bannerBG = nullptr;  // configured: the strip

  // The banner's top edge, in screen pixels from the bottom: the desktop host's strip
  // when it runs, else 50 dp above the safe area's bottom.
  static float BannerTopOnScreen();
  // Sizes the strip now; also what the start does after its two frames.
  void Adapt();

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

 private:
  engine::Routine AdaptAfterTwoFrames();
};

}  // namespace ricochet
