/*
 * Turns the window options of the play command into an engine window configuration and runs the
 * engine's window loop with it. WindowConfigFor checks the options and may be called early to open
 * a window; RunWindowPlay calls it again for the loop, then hands over the run's callbacks and
 * frame limit. A screenshot request changes the defaults in both: hidden window, fixed steps,
 * silent audio and a frame limit.
 */
#include "app/window_play.h"

#include <charconv>
#include <optional>

#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "engine/render/window_loop.h"

namespace ricochet {

void AddWindowPlayOptions(CLI::App& app, WindowPlayOptions& options) {
  app.add_flag("--fullscreen", options.fullscreen, "Play full screen");
  app.add_option("--window", options.windowSize, "Window size WxH (default: 9:16 fitted to the display)");
  app.add_option("--screenshot", options.screenshot, "Render, write the last frame to FILE (PNG) and exit");
  app.add_option("--gl", options.gl, "OpenGL to draw with: core (3.3, the default) or es (ES 3.0, as on a phone)");
}

// Splits at the first x of either case. The outputs are written only after both halves pass, so a
// failed parse leaves the caller's width and height as they were.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  auto parse = [](std::string_view part, int& out) {
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    // The whole half must be a number: "720x1280x2" fails because its second half, "1280x2", stops
    // at the x.
    return ec == std::errc{} && ptr == part.data() + part.size() && out >= 64 && out <= 8192;
  };
  int w = 0, h = 0;
  if (!parse(text.substr(0, x), w) || !parse(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

std::optional<engine::WindowConfig> WindowConfigFor(const WindowPlayOptions& options) {
  engine::WindowConfig config;
  config.fullscreen = options.fullscreen;
  if (!options.windowSize.empty() && !ParseWindowSize(options.windowSize, config.width, config.height)) {
    engine::Log::Error("--window {}: expected WIDTHxHEIGHT, e.g. 720x1280", options.windowSize);
    return std::nullopt;
  }
  if (!options.gl.empty()) {
    std::optional<engine::GlApi> api = engine::ParseGlApi(options.gl);
    if (!api) {
      engine::Log::Error("--gl {}: expected core or es", options.gl);
      return std::nullopt;
    }
    config.api = *api;
  }
  if (!options.screenshot.empty()) {
    // A picture for checks: the stage's own size, nothing shown, no waiting for vsync.
    config.hidden = true;
    config.vsync = false;
    // A size given with --window still wins over the stage's size.
    if (options.windowSize.empty()) {
      config.width = 720;
      config.height = 1280;
    }
  }
  return config;
}

int RunWindowPlay(engine::Engine& engine, const WindowPlayOptions& options, const WindowPlayRun& run, engine::Window* opened) {
  engine::WindowLoopOptions loop;
  std::optional<engine::WindowConfig> config = WindowConfigFor(options);
  if (!config) return 1;
  loop.window = *config;
  loop.openWindow = opened;
  loop.portraitStage = true;
  loop.frames = run.frames;
  loop.finished = run.finished;
  loop.drive = run.drive;
  loop.exactFrameTime = run.exactFrameTime;
  // Wrapped only when set: a lambda around an empty std::function would look set to the loop and
  // throw when called. The lambdas refer to `run`, which outlives the loop because the loop ends
  // before this function returns.
  if (run.onStart) loop.onStart = [&](engine::Renderer&) { return run.onStart(); };
  if (run.afterFrame) loop.afterFrame = [&](int) { run.afterFrame(); };
  loop.screenshotFolder = run.dataDir;
  if (!options.screenshot.empty()) {
    // A picture for checks: exact frame steps (the window is hidden, at the stage's size).
    loop.screenshot = options.screenshot;
    loop.fixedStep = true;
    // Nobody can close a hidden window, so a run without a frame count, finish test or drive of
    // its own gets 60 frames.
    if (loop.frames <= 0 && !loop.finished && !loop.drive) loop.frames = 60;
  }
  // A window plays sound; a picture for checks stays silent.
  if (engine.GetModule<engine::AudioModule>() == nullptr)
    engine.AddModule(engine::AudioModule::Create(options.screenshot.empty() ? engine::AudioOutput::Mixer : engine::AudioOutput::Null));
  return engine::RunWindowLoop(engine, loop);
}

}  // namespace ricochet
