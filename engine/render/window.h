#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core or OpenGL ES 3.0 context, portrait 9:16 sized to the
// display unless told otherwise, resizable and high-DPI aware. Only the windowed play
// path creates one; headless runs never link against a display.
#include <string>

#include "engine/render/gl_api.h"

struct SDL_Window;

namespace engine {

struct WindowConfig {
  int width = 0;   // 0: fit a 9:16 window to the display
  int height = 0;
  bool fullscreen = false;
  bool hidden = false;  // render without showing (screenshots, tests, CI)
  bool vsync = true;
  std::string title = "Ricochet";
  GlApi api = PreferredGlApi();
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool Open(const WindowConfig& config, std::string* error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  void Swap();
  // Full screen at the desktop's resolution, or back to the window it was.
  void SetFullscreen(bool on);
  bool fullscreen() const;
  // Reads the window's sizes again (after a resize) and tells Screen the drawable size.
  void RefreshSize();
  int width() const { return width_; }  // window points
  int height() const { return height_; }
  int drawableWidth() const { return drawableWidth_; }  // pixels
  int drawableHeight() const { return drawableHeight_; }
  float dpi() const { return dpi_; }
  GlApi api() const { return api_; }
  bool vsyncActive() const { return vsync_; }
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;
  float dpi_ = 160.0f;
  bool vsync_ = false;
  GlApi api_ = GlApi::Core;
  bool ownsVideo_ = false;
};

}  // namespace engine
