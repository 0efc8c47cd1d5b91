#pragma once
// What shots have done to the level on screen, and whether anything in it can still
// change on its own. The level solver scores its tries with the tally and ends a try
// once the level is at rest.
#include "game/game_manager.h"

namespace ricochet {

struct LevelTally {
  int kills = 0;          // enemies dead (hostages never count)
  int glassBroken = 0;
  int bombsGoneOff = 0;
  int triggersFired = 0;
  int toysPlayed = 0;

  // Everything but the kills: the props a shot has set going.
  int changes() const { return glassBroken + bombsGoneOff + triggersFired + toysPlayed; }
};

LevelTally TallyLevel(const GameManager& game);

// No bullet that may still hit something or thrown projectile is in flight, no blast wave is on its way (a pending
// win or out-of-bullets loss aside) and every loose body lies still (slower than 5 cm/s).
bool LevelAtRest(const GameManager& game);

}  // namespace ricochet
