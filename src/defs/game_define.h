#pragma once
// Physics layers of the game. Names ending in `_num` are layer numbers; the others are
// one-bit layer masks (1 shifted left by the layer number).
#include <cstdint>

namespace ricochet {

struct GameDefine {
  // Loose rigid bodies.
  static constexpr int LAYER_RIGIDBODY_num = 9;
  static constexpr uint32_t LAYER_RIGIDBODY = 1u << LAYER_RIGIDBODY_num;
  // The floor, target of downward ray tests.
  static constexpr int LAYER_FLOOR_num = 10;
  static constexpr uint32_t LAYER_FLOOR = 1u << LAYER_FLOOR_num;
  // Pieces of shattered objects and the visual skins of characters: explosions, bullet
  // hits and the aim line pass through them.
  static constexpr int LAYER_CRASH_OBJ_num = 11;
  static constexpr uint32_t LAYER_CRASH_OBJ = 1u << LAYER_CRASH_OBJ_num;
  // Thrown projectiles of the BOOM mode.
  static constexpr int LAYER_MOONIE_num = 12;
  // The invisible plane that turns touches into aim points.
  static constexpr int LAYER_TOUCH_LAYER_num = 14;
  static constexpr uint32_t LAYER_TOUCH_LAYER = 1u << LAYER_TOUCH_LAYER_num;
};

}  // namespace ricochet
