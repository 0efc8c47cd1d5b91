#pragma once
// Whether the BOOM mode's thrown projectiles that have yet to burst can still change
// anything in the level. The solver ends a try once nothing can; a throw that lands
// where its blast reaches nothing that reacts to one is decided long before its fuse
// has burnt down.
//
// A projectile flies on a known arc until it first comes near something; from there on
// its speed can only fall (the level holds still, nothing but the projectile moves, and
// bounces and friction lose energy), so until the fuse ends its centre stays within the
// distance that speed covers in the time left; dropped onto bare floor without spin, it
// stays on the line ahead of it. When nothing within that reach can be
// set going by a touch and nothing within the blast's radius beyond it reacts to a
// blast (as the game's explosion handling sorts objects), the throw can change nothing.
namespace ricochet {

class GameManager;

// True when no projectile is on its fuse, or every one can no longer change anything:
// the level holds no props that move by themselves, nothing but the projectiles moves,
// and each projectile's reach (see above) holds nothing that would react. A flight is
// judged once (its arc stays the same), a projectile that has landed every few frames;
// on the other frames this is false. Call it with the rest of the level at rest
// (LevelAtRest).
bool ThrowsCannotMatter(const GameManager& game);

}  // namespace ricochet
