#pragma once
// The display the game draws to: its size in pixels, its density, and the UI stage on
// it. The stage is a 720 x 1280 design area scaled uniformly to fit the screen (origin
// top-left, y down). The window (or a headless run) sets the size; cameras, input and
// the UI read it.
#include "engine/core/math.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void Set(int width, int height, float dpi);
  // Uniform scale of the 720 x 1280 stage onto the screen.
  static float StageScale();
  static Vector2 ScreenToStage(const Vector2& screen);
  static Vector2 StageToScreen(const Vector2& stage);
  static constexpr float kStageWidth = 720.0f;
  static constexpr float kStageHeight = 1280.0f;
};

}  // namespace engine
