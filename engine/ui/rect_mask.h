#pragma once
// Clips its element's children to its rectangle, for drawing and for touches (a
// scroll view's view port). Clip rectangles are axis-aligned in canvas space; a turned
// mask clips to its bounds.
#include "engine/core/component.h"

namespace engine {

class RectMask final : public Component {};

}  // namespace engine
