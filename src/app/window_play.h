#pragma once
// The windowed side of `ricochet play`: window options, and running an engine that the
// play command has set up in a window until it is closed, a frame count is reached or a
// script is done, optionally writing the last frame as a PNG.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/render/window.h"

namespace ricochet {

struct WindowPlayOptions {
  bool fullscreen = false;
  std::string windowSize;  // "WxH" in window points
  std::string screenshot;  // write the last frame here and exit
  std::string gl;  // the OpenGL to draw with: core (3.3) or es (ES 3.0); empty: the preferred one
};

void AddWindowPlayOptions(CLI::App& app, WindowPlayOptions& options);

// "720x1280" → 720, 1280. False for anything else (and for sizes outside 64..8192).
bool ParseWindowSize(std::string_view text, int& width, int& height);

struct WindowPlayRun {
  int frames = 0;                  // --frames (0: until the window closes)
  std::function<bool()> finished;  // e.g. the --do script has run out
  std::filesystem::path dataDir;   // where F12 screenshots go
  std::function<void()> drive;     // a frame loop of its own (a scripted play)
  std::function<bool()> onStart;   // once the window shows; false stops the run
  std::function<void()> afterFrame;
  bool exactFrameTime = false;     // every frame counts 1/60 s of game time (a recording)
};

// The window the options ask for; nothing (the reason logged) when an option is wrong.
std::optional<engine::WindowConfig> WindowConfigFor(const WindowPlayOptions& options);

// 0 when it ran, 1 when the window or renderer could not start or the screenshot failed.
// `opened` is a window from WindowConfigFor(options) the caller opened before (to learn
// the graphics before the game starts); without one the run opens its own.
int RunWindowPlay(engine::Engine& engine, const WindowPlayOptions& options, const WindowPlayRun& run,
                  engine::Window* opened = nullptr);

}  // namespace ricochet
