#include "engine/render/window_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/window_events.h"

namespace engine {
namespace {

bool SaveFrame(Renderer& renderer, const std::filesystem::path& file) {
  ImageRgba image;
  std::string error;
  if (!renderer.ReadPixels(image)) {
    Log::Error("Screenshot {}: nothing rendered", file.string());
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!WritePng(file, image, &error)) {
    Log::Error("Screenshot {}: {}", file.string(), error);
    return false;
  }
  Log::Info("Screenshot written: {}", file.string());
  return true;
}

}  // namespace

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  for (int n = 0;; ++n) {
    auto name = n == 0 ? fmt::format("screenshot-{}.png", stamp) : fmt::format("screenshot-{}-{}.png", stamp, n);
    std::filesystem::path path = folder / name;
    if (!std::filesystem::exists(path)) return path;
  }
}

int RunWindowLoop(Engine& engine, const WindowLoopOptions& options) {
  Window window;
  std::string error;
  if (!window.Open(options.window, &error)) {
    Log::Error("Window: {}", error);
    return 1;
  }
  auto* input = engine.GetModule<Input>();
  if (input == nullptr) input = engine.AddModule(std::make_unique<Input>());
  auto* renderer = engine.GetModule<Renderer>();
  if (renderer == nullptr) renderer = engine.AddModule(std::make_unique<Renderer>());
  // GL objects go before the context does, whichever way the loop ends.
  struct ShutdownGuard {
    Renderer* renderer;
    ~ShutdownGuard() { renderer->Shutdown(); }
  } guard{renderer};
  if (!renderer->Init(&error)) {
    Log::Error("Renderer: {}", error);
    return 1;
  }
  renderer->SetViewport(window.drawableWidth(), window.drawableHeight());
  if (options.onStart) options.onStart(*renderer);

  WindowEventMapper events;
  events.SetSizes(window.width(), window.height(), window.drawableWidth(), window.drawableHeight());
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  bool quit = false;
  int frame = 0;
  while (!quit) {
    auto frameStart = Clock::now();
    SDL_Event event;
    bool wantShot = false;
    while (SDL_PollEvent(&event)) {
      switch (events.Apply(event, *input)) {
        case WindowAction::Quit: quit = true; break;
        case WindowAction::Screenshot: wantShot = true; break;
        case WindowAction::Resized:
          window.RefreshSize();
          events.SetSizes(window.width(), window.height(), window.drawableWidth(), window.drawableHeight());
          renderer->SetViewport(window.drawableWidth(), window.drawableHeight());
          break;
        case WindowAction::None: break;
      }
    }
    if (quit) break;
    float dt = 1.0f / 60.0f;
    if (!options.fixedStep) {
      dt = std::chrono::duration<float>(frameStart - last).count();
      dt = std::clamp(dt, 1.0f / 240.0f, 0.1f);  // a stall is not a jump in the game
    }
    last = frameStart;
    engine.Frame(dt);
    ++frame;
    if (options.afterFrame) options.afterFrame(frame);
    if (wantShot) SaveFrame(*renderer, NextScreenshotPath(options.screenshotFolder.empty() ? "." : options.screenshotFolder));
    bool done = (options.frames > 0 && frame >= options.frames) || (options.finished && options.finished());
    if (done && !options.screenshot.empty()) {
      if (!SaveFrame(*renderer, options.screenshot)) return 1;
    }
    window.Swap();
    if (done) break;
    if (!options.fixedStep) {
      // Vsync usually paces us already; sleep off whatever of the frame is left.
      int fps = std::max(engine.targetFrameRate(), 1);
      auto period = std::chrono::duration<double>(1.0 / fps);
      auto spent = Clock::now() - frameStart;
      if (spent < period) {
        auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(period - spent).count();
        if (rest > 1) SDL_Delay(static_cast<Uint32>(rest - 1));
      }
    }
  }
  return 0;
}

}  // namespace engine
