#pragma once
// Scene-wide look: the ambient colour every lit surface receives, and the sky's colour
// used by the renderer when a camera clears to its background.
#include "engine/core/math.h"

namespace engine {

class RenderSettings {
 public:
  static Color ambientLight() { return ambient_; }
  static void SetAmbientLight(const Color& color) { ambient_ = color; }
  // Back to the look a new scene starts with.
  static void Reset() { ambient_ = kDefaultAmbient; }

  static constexpr Color kDefaultAmbient{0.45f, 0.47f, 0.52f, 1.0f};

 private:
  static inline Color ambient_ = kDefaultAmbient;
};

}  // namespace engine
