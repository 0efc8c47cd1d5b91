#pragma once
// Where the portrait stage sits in a window of any shape. A window wider than 9:16 (a
// desktop window dragged wide, a landscape monitor in full screen) shows the stage at
// full height, centred, with bars at the sides; a taller one (a phone taller than 9:16)
// gives the whole window to the game, which shows more above and below.
namespace engine {

struct StageViewport {
  int x = 0, y = 0;  // lower-left corner in drawable pixels (GL's origin)
  int width = 1, height = 1;

  bool CoversWindow(int drawableWidth, int drawableHeight) const {
    return x == 0 && y == 0 && width == drawableWidth && height == drawableHeight;
  }
};

StageViewport FitPortraitStage(int drawableWidth, int drawableHeight);

}  // namespace engine
