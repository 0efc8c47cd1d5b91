#pragma once
// Runs the engine in a window: events into input, one engine frame, the renderer draws in
// the frame's late step, the frame is shown and paced to the target frame rate (by vsync
// when the driver honours it, by sleeping otherwise). With `frames` and `screenshot` it
// renders that many frames, writes the last one as a PNG and returns.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace engine {

struct WindowLoopOptions {
  WindowConfig window;
  int frames = 0;                         // stop after this many frames (0: until closed)
  std::string screenshot;                 // PNG written from the last frame
  std::filesystem::path screenshotFolder; // where F12 writes
  bool fixedStep = false;                 // frames of exactly 1/60 s, nothing slept
  std::function<bool()> finished;         // stop once this says so
  std::function<void(Renderer&)> onStart; // after the renderer exists, before the first frame
  std::function<void(int frame)> afterFrame;
};

// 0 when it ran (and the screenshot, if asked, was written), 1 on failure.
int RunWindowLoop(Engine& engine, const WindowLoopOptions& options);

// A file name for an F12 screenshot in `folder` that does not exist yet.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);

}  // namespace engine
