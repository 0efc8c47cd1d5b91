#pragma once
// The hidden window and renderer the picture tools draw into.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace tools {

// Opens `window` hidden at width x height and adds a renderer to `engine`; nothing (and
// the reason logged under `tool`'s name) when either fails.
inline engine::Renderer* OpenOffscreenRenderer(engine::Engine& engine, engine::Window& window, int width, int height,
                                               const char* tool) {
  std::string error;
  engine::WindowConfig config;
  config.width = width;
  config.height = height;
  config.hidden = true;
  config.vsync = false;
  if (!window.Open(config, &error)) {
    engine::Log::Error("{}: {}", tool, error);
    return nullptr;
  }
  auto* renderer = engine.AddModule(std::make_unique<engine::Renderer>());
  if (!renderer->Init(&error)) {
    engine::Log::Error("{}: {}", tool, error);
    return nullptr;
  }
  renderer->SetViewport(window.drawableWidth(), window.drawableHeight());
  return renderer;
}

}  // namespace tools
