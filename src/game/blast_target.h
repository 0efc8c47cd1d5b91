#pragma once
// What a blast's wave does to one object it reaches, as the game's explosion handling
// sorts them. The explosion acts on these; the solver's blast forecast reads the same
// list to know what a burst still to come will kill and set off.
#include <cstdint>

#include "engine/core/math.h"

namespace ricochet {

class ObjRoot;

enum class BlastEffect : uint8_t {
  None,          // reached but untouched (walls, a gone-off bomb, the shooter outside SURVIVAL)
  CrashShooter,  // the shooter breaks (SURVIVAL and later modes)
  Crash,         // a live character or a whole pane breaks
  PushPieces,    // a dead character's or broken pane's pieces are pushed on, at once
  ChainBomb,     // a bomb goes off in turn
  PushBox,       // a loose box is thrown
  PushTrolley,   // a cart is pushed along its rails
  PlayToy,       // a toy is set going
};

struct BlastTarget {
  ObjRoot* obj = nullptr;
  BlastEffect effect = BlastEffect::None;
  engine::Vector3 where{0.0f};  // where the wave meets it: its distance sets the delay
};

}  // namespace ricochet
