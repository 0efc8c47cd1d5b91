/*
 * Turns an SDL event into calls on Input and, where the frame loop itself must act, into a
 * WindowAction. Mouse and finger share one pointer stream: whichever presses first owns it until
 * its own release, and presses of the other are ignored meanwhile. Positions come out in stage
 * pixels from the numbers given to SetSizes and SetStage, so those must be refreshed after a
 * resize, before more events go through Apply.
 */
#include "engine/render/window_events.h"

namespace engine {

// A drawable side of zero or less becomes 1, and a window side of zero or less gives scale 1, so
// nothing divides by zero. A window 800 points wide with a 1600 pixel drawable gives scaleX_ 2.
void WindowEventMapper::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
  drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
  scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth) : 1.0f;
  scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight) : 1.0f;
}

// With scale 2 and a stage 300 pixels from the left, x = 200 points becomes 200 * 2 - 300 = 100. A
// press left of the stage comes out negative; it is not clamped.
Vector2 WindowEventMapper::FromWindowPoints(float x, float y) const {
  return {x * scaleX_ - static_cast<float>(stageLeft_), y * scaleY_ - static_cast<float>(stageTop_)};
}

namespace {
// On false `out` is left unset, so it may be read only after true.
bool MapKey(SDL_Keycode sym, KeyCode& out) {
  switch (sym) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: out = KeyCode::Escape; return true;
    case SDLK_SPACE: out = KeyCode::Space; return true;
    case SDLK_RETURN: out = KeyCode::Return; return true;
    case SDLK_F12: out = KeyCode::F12; return true;
    case SDLK_F11: out = KeyCode::F11; return true;
    case SDLK_r: out = KeyCode::R; return true;
    case SDLK_LEFT: out = KeyCode::Left; return true;
    case SDLK_RIGHT: out = KeyCode::Right; return true;
    case SDLK_UP: out = KeyCode::Up; return true;
    case SDLK_DOWN: out = KeyCode::Down; return true;
    default: return false;
  }
}
}  // namespace

WindowAction WindowEventMapper::Apply(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_QUIT:
      return WindowAction::Quit;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
        return WindowAction::Resized;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        input.QueueFocus(true);
        return WindowAction::FocusGained;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input.QueueFocus(false);
        return WindowAction::FocusLost;
      }
      return WindowAction::None;
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as finger events; SDL's mouse copies of them are dropped.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
      mouseDown_ = true;
      input.QueuePointer(TouchPhase::Began, FromWindowPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      input.QueuePointer(TouchPhase::Moved, FromWindowPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      // A release counts only if its press was taken, so Input gets no Ended without a Began.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      input.QueuePointer(TouchPhase::Ended, FromWindowPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_ || mouseDown_) break;  // one touch at a time
      fingerDown_ = true;
      finger_ = event.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window, 0 to 1, so they scale by the
      // drawable size directly, without scaleX_ and scaleY_.
      input.QueuePointer(TouchPhase::Began, {event.tfinger.x * drawableWidth_ - stageLeft_, event.tfinger.y * drawableHeight_ - stageTop_});
      break;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      input.QueuePointer(TouchPhase::Moved, {event.tfinger.x * drawableWidth_ - stageLeft_, event.tfinger.y * drawableHeight_ - stageTop_});
      break;
    case SDL_FINGERUP:
      if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
      fingerDown_ = false;
      input.QueuePointer(TouchPhase::Ended, {event.tfinger.x * drawableWidth_ - stageLeft_, event.tfinger.y * drawableHeight_ - stageTop_});
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // SDL reverses the wheel's sign under flipped (natural) scrolling; negating it back gives
      // the same wheel turn the same sign either way.
      input.QueueScroll(FromWindowPoints(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)),
                        event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // SDL repeats the key-down while a key is held; only the first one is passed on.
      if (event.key.repeat) break;
      KeyCode key;
      if (!MapKey(event.key.keysym.sym, key)) break;
      bool down = event.type == SDL_KEYDOWN;
      input.QueueKey(key, down);
      if (down && key == KeyCode::F12) return WindowAction::Screenshot;
      if (down && key == KeyCode::F11) return WindowAction::ToggleFullscreen;
      break;
    }
    default:
      break;
  }
  return WindowAction::None;
}

}  // namespace engine
