#pragma once
// A picture a camera draws into instead of the window (a 3D model shown in a menu
// picture). The core keeps only ids and sizes, so cameras, the UI and headless runs know
// them; the renderer makes and fills the GL side for the cameras that target one, and the
// UI shows it through UiTexture::RenderTarget(id).
#include <cstdint>

namespace engine {

class RenderTexture {
 public:
  // A new target of width x height pixels (at least 1 x 1); ids start at 1 and are never
  // reused, so a released id cannot name a later target.
  static uint32_t Create(int width, int height);
  static void Release(uint32_t id);
  // False for 0, unknown and released ids.
  static bool Size(uint32_t id, int& width, int& height);
};

}  // namespace engine
