/*
 * Owns the SDL video subsystem, the window and its GL context, and publishes the drawable size and
 * DPI to Screen. Open acquires the three in that order and Close releases them in reverse, also
 * after a failed Open. Sizes are read when the window opens and when full screen is switched;
 * after any other resize RefreshSize has to be called.
 */
#include "engine/render/window.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/screen.h"

namespace engine {

Window::~Window() { Close(); }

bool Window::Open(const WindowConfig& config, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = fmt::format("cannot start video: {}", SDL_GetError());
    return false;
  }
  ownsVideo_ = true;
  const bool es = config.api == GlApi::Es;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  int w = config.width, h = config.height;
  if (w <= 0 || h <= 0) {
    // Portrait 9:16, as tall as the display comfortably allows.
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 720, 1280};
    // A usable area of 1920 x 1080 gives a window 546 x 972.
    h = std::max(320, usable.h * 9 / 10);
    w = h * 9 / 16;
    // On a narrow display the width decides instead: 500 x 1000 first gives 506 x 900, which is
    // too wide, and ends as 450 x 800.
    if (w > usable.w && usable.w > 0) {
      w = usable.w * 9 / 10;
      h = w * 16 / 9;
    }
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (window_ == nullptr) {
    // The message is taken before Close, whose SDL calls could replace it.
    if (error) *error = fmt::format("cannot open a window: {}", SDL_GetError());
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    if (error) *error = fmt::format("cannot create an {} context: {}", es ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  api_ = config.api;
  SetCurrentGlApi(api_);
  // True only when vsync was asked for and the driver accepted it.
  vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!config.vsync) SDL_GL_SetSwapInterval(0);
  RefreshSize();
  return true;
}

void Window::RefreshSize() {
  if (window_ == nullptr) return;
  SDL_GetWindowSize(window_, &width_, &height_);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  float ddpi = 0.0f;
  int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.0f) {
    // Without a reported DPI, 160 is scaled by the pixel density: a window 540 units wide with
    // 1080 pixels counts as 320.
    ddpi = 160.0f * (width_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(width_) : 1.0f);
  }
  dpi_ = ddpi;
  Screen::Set(drawableWidth_, drawableHeight_, dpi_);
}

void Window::SetFullscreen(bool on) {
  if (window_ == nullptr) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  RefreshSize();
}

bool Window::fullscreen() const {
  // The desktop flag contains the plain full-screen bit, so the whole mask is compared.
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::Swap() {
  if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

// The context goes before its window and video last. Cleared members make repeated calls harmless.
void Window::Close() {
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

}  // namespace engine
