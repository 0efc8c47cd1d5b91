#pragma once
// The hidden window and renderer that picture tools, tests and benchmarks draw into.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace tools {

// Opens `window` hidden at width x height without vsync, adds a renderer to `engine` and
// sets its viewport to the drawable size; null (with the reason in `error`) when either fails.
inline engine::Renderer* OpenHiddenRenderer(engine::Engine& engine, engine::Window& window, int width, int height,
                                            std::string* error) {
  engine::WindowConfig config;
  config.width = width;
  config.height = height;
  config.hidden = true;
  config.vsync = false;
  if (!window.Open(config, error)) return nullptr;
  auto* renderer = engine.AddModule(std::make_unique<engine::Renderer>());
  if (!renderer->Init(error)) return nullptr;
  renderer->SetViewport(window.drawableWidth(), window.drawableHeight());
  return renderer;
}

// The same for a tool: the reason for a failure is logged under `tool`'s name.
inline engine::Renderer* OpenOffscreenRenderer(engine::Engine& engine, engine::Window& window, int width, int height,
                                               const char* tool) {
  std::string error;
  engine::Renderer* renderer = OpenHiddenRenderer(engine, window, width, height, &error);
  if (renderer == nullptr) engine::Log::Error("{}: {}", tool, error);
  return renderer;
}

}  // namespace tools
