#pragma once
// The timer of a moving item's pass from its start pose to its end pose, shared by
// the frame-driven and the physics-driven motion.
#include "defs/game_types.h"

namespace ricochet {

struct MoveItemPass {
  float curMoveTime = 0.0f;  // time into the pass, 0 to moveTime
  int curDir = 1;            // +1 forward, -1 on the way back (ping-pong)

  // Advances the pass by dt and returns the pass fraction (0 at the start pose, 1 at
  // the end). A clamped pass that reaches its end clears `moving`. A pass of no
  // length sits at its end.
  float Advance(float dt, float moveTime, WRAP_MODE wrapMode, bool& moving) {
    curMoveTime += static_cast<float>(curDir) * dt;
    if (curMoveTime >= moveTime) {
      switch (wrapMode) {
        case WRAP_MODE::CLAMP:
          curMoveTime = moveTime;
          moving = false;
          break;
        case WRAP_MODE::PINGPONG:
          curDir = -curDir;
          curMoveTime = moveTime;  // the overshoot is dropped
          break;
        case WRAP_MODE::LOOP:
          curMoveTime -= moveTime;
          break;
      }
    } else if (curMoveTime <= 0.0f) {
      curDir = -curDir;
      curMoveTime = -curMoveTime;  // the undershoot is reflected
    }
    if (moveTime <= 0.0f) return 1.0f;
    return curMoveTime / moveTime;
  }
};

}  // namespace ricochet
