#pragma once
// Whether the BOOM mode's thrown projectiles that have yet to burst can still change
// anything in the level. The solver ends a try once nothing can; a throw that lands
// where its blast reaches nothing that reacts to one is decided long before its fuse
// has burnt down.
//
// A projectile flies on a known arc until it first comes near something (walls it
// passes clear of aside), and on a new one once it has come off that clear of
// everything; from there on its speed can only fall (the level holds still
// but for moving props it keeps out of the way of, and bounces and friction lose
// energy), so until the fuse ends its centre stays within the distance that speed
// covers in the time left. What it meets first tightens that: dropped onto bare floor
// it rolls on the line ahead of it at the speed its angular momentum about the floor
// leaves it, no nearer and no farther than that carries it; flown into the face of a
// wall it loses its speed into the face, and drops down it slower; come down onto
// the flat top of a wall it can only go on over it, never back. When nothing within
// that reach can be set going by a touch and nothing within the blast's radius beyond
// it reacts to a blast (as the game's explosion handling sorts objects), the throw can
// change nothing.
#include <array>
#include <cstddef>
#include <optional>

#include "game/blast_forecast.h"

namespace ricochet {

class GameManager;
class MoonieCtl;

// The flights of one try found able to matter: until it first touches something a
// projectile keeps to its arc, so a flight judged once is not judged again (the level
// might have changed meanwhile, which at worst leaves a harmless throw to play on).
class JudgedFlights {
 public:
  bool Contains(const MoonieCtl& moonie) const;
  void Add(const MoonieCtl& moonie);

 private:
  struct Flight {
    const MoonieCtl* moonie = nullptr;
    int number = 0;
    bool operator==(const Flight&) const = default;
  };
  std::array<Flight, 8> flights_{};
  size_t next_ = 0;
};

// True when no projectile is on its fuse, or every one can no longer change anything:
// no belt runs, the moving props' reach can be bounded (mover_reach.h), nothing but the
// projectiles and the bodies those props drive moves, and each projectile's reach (see
// above) holds nothing that would react and keeps out of the props' reach. A flight is
// judged once (its arc stays the same), a projectile that has landed in each of its
// first frames on the floor and then every few frames; on the other frames this is
// false. Call it with the rest of the level at rest (LevelStill), with the try's own
// record of the flights judged.
bool ThrowsCannotMatter(const GameManager& game, JudgedFlights& flights);

// Where a projectile that has landed bursts, as ThrowsCannotMatter bounds it: within the
// reach its energy gives it, when only still scenery lies within that reach (nothing it
// could set going, nothing that gives it energy); nothing otherwise (or on the frames a
// landed projectile is not judged on). The caller vouches that nothing else in the level
// moves.
std::optional<BurstRegion> LandedBurstRegion(const GameManager& game, const MoonieCtl& moonie);

}  // namespace ricochet
