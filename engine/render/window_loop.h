#pragma once
// Runs the engine in a window. A presenter module joins the engine: at each frame's start
// it turns the window's events into input, at its end it shows the frame and paces to
// the target frame rate (by vsync when the driver honours it, by sleeping otherwise);
// the renderer draws in between. Frames come from the loop here, or from `drive`, a
// caller's own frame loop (a scripted play), which then shows in the window as it runs.
// With `screenshot` the last frame is written as a PNG.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace engine {

struct WindowLoopOptions {
  WindowConfig window;
  Window* openWindow = nullptr;           // a window the caller opened already (and keeps),
                                          // used instead of opening one from `window`
  int frames = 0;                         // stop after this many frames (0: until closed)
  std::string screenshot;                 // PNG written from the last frame
  std::filesystem::path screenshotFolder; // where F12 writes
  bool fixedStep = false;                 // frames of exactly 1/60 s, nothing slept
  bool exactFrameTime = false;            // frames of exactly 1/60 s, paced as usual (a
                                          // session that must replay the same)
  std::function<bool()> finished;         // stop once this says so
  std::function<void()> drive;            // runs the frames itself instead of the loop
  std::function<bool(Renderer&)> onStart; // after the renderer exists, before the first frame; false stops
  std::function<void(int frame)> afterFrame;
  bool portraitStage = false;             // the game's window: a portrait stage, pillarboxed
                                          // in a wide window; F11 toggles full screen, and
                                          // game time stands still while the window has no focus
};

// 0 when it ran (and the screenshot, if asked, was written), 1 on failure.
int RunWindowLoop(Engine& engine, const WindowLoopOptions& options);

// A file name for an F12 screenshot in `folder` that does not exist yet.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);

}  // namespace engine
