#pragma once
// Turns SDL's events into the engine's input: the left mouse button and the first finger
// become one touch (begin / move / end) in drawable pixels with y from the top; Escape is
// the back key, Space the shooter's test key, R the retry key; F12 asks for a screenshot,
// F11 for full screen on or off.
#include <SDL2/SDL_events.h>

#include "engine/input/input.h"

namespace engine {

enum class WindowAction { None, Quit, Screenshot, Resized, ToggleFullscreen, FocusLost, FocusGained };

class WindowEventMapper {
 public:
  // Window size in points and drawable size in pixels (they differ on high-DPI screens).
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // The stage's place in the drawable (a pillarboxed window): touches are reported
  // relative to its top-left corner. Without it the stage is the whole drawable.
  void SetStage(int left, int top) {
    stageLeft_ = left;
    stageTop_ = top;
  }
  WindowAction Apply(const SDL_Event& event, Input& input);
  bool touching() const { return mouseDown_ || fingerDown_; }

 private:
  Vector2 FromWindowPoints(float x, float y) const;
  float scaleX_ = 1.0f, scaleY_ = 1.0f;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  int stageLeft_ = 0, stageTop_ = 0;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace engine
