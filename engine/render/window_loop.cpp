/*
 * Runs the engine's frames in a window and connects SDL, the renderer and Input for the length of
 * one run. RunWindowLoop gets the window and the modules ready, attaches the presenter, then
 * either counts frames itself or hands over to the caller's `drive`. The presenter polls events at
 * a frame's start, and at its end saves a requested screenshot, swaps and sleeps. Teardown rests
 * on the order of local variables: the presenter lets go first, then the renderer shuts down, then
 * a window opened here goes.
 */
#include "engine/render/window_loop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/core/screen.h"
#include "engine/core/start_timeline.h"
#include "engine/render/stage_viewport.h"
#include "engine/render/window_events.h"

namespace engine {
namespace {

// Returns false, with the reason logged, when there is no picture or it can't be written. A folder
// that can't be created is not reported by itself: `ec` is ignored, and the PNG write then fails
// with its own message.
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

// Events in at the frame's start, the picture out at its end.
class WindowPresenter final : public EngineModule {
 public:
  // Binds it to a window for one run; Detach when the window goes.
  void Attach(Window& window, Renderer& renderer, Input& input, const WindowLoopOptions& options) {
    // Only pointers are kept, so the window, modules and options must outlive the run or be let go
    // by Detach.
    window_ = &window;
    renderer_ = &renderer;
    input_ = &input;
    options_ = &options;
    quit_ = false;
    endProcessOnClose_ = false;
    // A fresh mapper forgets a touch still held when an earlier run ended, which would otherwise
    // block new presses.
    events_ = WindowEventMapper{};
    focused_ = true;
    // Comes last because it uses the window, renderer, options and mapper set above.
    PlaceStage();
  }
  void Detach() { window_ = nullptr; }

  bool quitRequested() const { return quit_; }
  // The game's clock stands still while another window has the focus (the player looked
  // away); the frames go on, so the window still repaints and hears its events.
  bool gameTimePaused() const { return options_ != nullptr && options_->portraitStage && !focused_; }
  // A caller's frame loop cannot be told to stop: closing the window ends the run.
  void SetEndProcessOnClose(bool value) { endProcessOnClose_ = value; }

  void OnFrameStart() override {
    if (window_ == nullptr) return;
    frameStart_ = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (events_.Apply(event, *input_)) {
        case WindowAction::Quit: quit_ = true; break;
        // Only noted here; the picture is taken in OnFrameEnd, once this frame is drawn.
        case WindowAction::Screenshot: shotWanted_ = true; break;
        case WindowAction::Resized:
          window_->RefreshSize();
          PlaceStage();
          break;
        case WindowAction::ToggleFullscreen:
          if (options_->portraitStage) {
            window_->SetFullscreen(!window_->fullscreen());
            PlaceStage();
          }
          break;
        case WindowAction::FocusLost: focused_ = false; break;
        case WindowAction::FocusGained: focused_ = true; break;
        case WindowAction::None: break;
      }
    }
    // Checked after the queue is empty. Under the loop in RunWindowLoop this flag is off, and the
    // loop sees quitRequested once the frame is over.
    if (quit_ && endProcessOnClose_) {
      Log::Info("Window closed");
      std::exit(0);
    }
  }

  void OnFrameEnd() override {
    if (window_ == nullptr) return;
    if (shotWanted_) {
      SaveFrame(*renderer_, NextScreenshotPath(options_->screenshotFolder.empty() ? "." : options_->screenshotFolder));
      shotWanted_ = false;
    }
    window_->Swap();
    StartTimeline::FramePresented(renderer_->stats().frames);
    if (options_->fixedStep) return;
    // Vsync usually paces us already; sleep off whatever of the frame is left.
    int fps = std::max(Engine::Current().targetFrameRate(), 1);
    auto period = std::chrono::duration<double>(1.0 / fps);
    auto spent = Clock::now() - frameStart_;
    if (spent < period) {
      auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(period - spent).count();
      // Sleeps a millisecond short, as SDL_Delay may overshoot. At 60 fps with 5 ms spent, 11.67
      // ms are left, cut to 11, and the sleep is 10.
      if (rest > 1) SDL_Delay(static_cast<Uint32>(rest - 1));
    }
  }

 private:
  // The picture's size and place for the window's drawable, and the same for touches.
  void PlaceStage() {
    // Must run again after each size change: the renderer's viewport and the touch mapping are
    // both worked out from the drawable, and would disagree if only one were updated.
    const int dw = window_->drawableWidth(), dh = window_->drawableHeight();
    events_.SetSizes(window_->width(), window_->height(), dw, dh);
    if (!options_->portraitStage) {
      renderer_->SetViewport(dw, dh);
      return;
    }
    const StageViewport stage = FitPortraitStage(dw, dh);
    Screen::Set(stage.width, stage.height, window_->dpi());
    renderer_->SetViewport(stage.width, stage.height);
    renderer_->SetPresentRect(stage.x, stage.y, dw, dh);
    // stage.y counts from the bottom of the drawable, touches from the top. In a drawable 1000
    // high, a stage of height 700 at y 100 has its top at 1000 - 100 - 700 = 200.
    events_.SetStage(stage.x, dh - stage.y - stage.height);
  }

  using Clock = std::chrono::steady_clock;
  Window* window_ = nullptr;
  Renderer* renderer_ = nullptr;
  Input* input_ = nullptr;
  const WindowLoopOptions* options_ = nullptr;
  WindowEventMapper events_;
  Clock::time_point frameStart_ = Clock::now();
  bool quit_ = false;
  bool shotWanted_ = false;
  bool endProcessOnClose_ = false;
  bool focused_ = true;
};

}  // namespace

// The stamp is exact to the second, so further shots within one second get -1, -2 and so on. The
// file is not created here, so the name is free only until someone else takes it.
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
  // Declared before the guards below, so it is destroyed after them and the GL context is still
  // there for Shutdown.
  Window ownWindow;
  std::string error;
  if (options.openWindow == nullptr) {
    if (!ownWindow.Open(options.window, &error)) {
      Log::Error("Window: {}", error);
      return 1;
    }
    StartTimeline::Mark("window opened");
  }
  Window& window = options.openWindow != nullptr ? *options.openWindow : ownWindow;
  auto* input = engine.GetModule<Input>();
  if (input == nullptr) input = engine.AddModule(std::make_unique<Input>());
  auto* renderer = engine.GetModule<Renderer>();
  if (renderer == nullptr) renderer = engine.AddModule(std::make_unique<Renderer>());
  // GL objects go before the context does, whichever way the loop ends.
  struct ShutdownGuard {
    Renderer* renderer;
    ~ShutdownGuard() { renderer->Shutdown(); }
  } guard{renderer};
  // The guard already stands, so Shutdown also runs when Init fails.
  if (!renderer->Init(&error)) {
    Log::Error("Renderer: {}", error);
    return 1;
  }
  StartTimeline::Mark("renderer ready");
  // The engine owns the presenter and may bring it back from an earlier run, so Attach has to
  // reset its state.
  auto* presenter = engine.GetModule<WindowPresenter>();
  if (presenter == nullptr) presenter = engine.AddModule(std::make_unique<WindowPresenter>());
  presenter->Attach(window, *renderer, *input, options);
  struct DetachGuard {
    WindowPresenter* presenter;
    // Runs before the renderer's shutdown. The presenter stays in the engine afterwards, and with
    // no window its frame hooks do nothing.
    ~DetachGuard() { presenter->Detach(); }
  } detach{presenter};
  if (options.onStart && !options.onStart(*renderer)) return 1;

  if (options.drive) {
    presenter->SetEndProcessOnClose(true);
    options.drive();
  } else {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int frame = 0;
    while (!presenter->quitRequested()) {
      auto now = Clock::now();
      float dt = 1.0f / 60.0f;
      // The clamp keeps a stall from turning into one huge step: after 2 s the game advances 0.1
      // s. Very short frames count as 1/240 s.
      if (!options.fixedStep && !options.exactFrameTime) dt = std::clamp(std::chrono::duration<float>(now - last).count(), 1.0f / 240.0f, 0.1f);
      last = now;
      // The time step is chosen before the frame polls its events, so a focus change takes effect
      // from the next frame on.
      engine.Frame(presenter->gameTimePaused() ? 0.0f : dt);
      ++frame;
      if (options.afterFrame) options.afterFrame(frame);
      // The count is tested after the frame, so frames = 1 runs exactly one; `finished` is
      // likewise asked only after a frame has run.
      if ((options.frames > 0 && frame >= options.frames) || (options.finished && options.finished())) break;
    }
  }
  // The renderer keeps its own copy of the last frame, so this works after it was shown.
  if (!options.screenshot.empty() && !SaveFrame(*renderer, options.screenshot)) return 1;
  return 0;
}

}  // namespace engine
