/*
 * Fits a 9:16 stage into a window by integer cross-multiplication, narrowing and centring it only
 * when the window is too wide.
 */
#include "engine/render/stage_viewport.h"

#include <algorithm>

#include "engine/core/screen.h"

namespace engine {

StageViewport FitPortraitStage(int drawableWidth, int drawableHeight) {
  StageViewport stage;
  stage.width = std::max(drawableWidth, 1);
  stage.height = std::max(drawableHeight, 1);
  // Integer test of width / height > 720 / 1280, so a window of exactly 9:16 is whole.
  const long long wide = static_cast<long long>(stage.width) * static_cast<long long>(Screen::kStageHeight);
  const long long tall = static_cast<long long>(stage.height) * static_cast<long long>(Screen::kStageWidth);
  if (wide > tall) {
    // In a 1920 x 1080 window tall is 1080 * 720 = 777600, so the width becomes 607 and x 656,
    // both rounded down.
    stage.width = std::max(1, static_cast<int>(tall / static_cast<long long>(Screen::kStageHeight)));
    stage.x = (std::max(drawableWidth, 1) - stage.width) / 2;
  }
  return stage;
}

}  // namespace engine
