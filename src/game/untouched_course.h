#pragma once
// How a level goes on by itself after a shot that acts on nothing. A bullet is no body of
// the physics world: it changes the level only where it breaks, pushes, sets off or fires
// something (BulletCtl::actedOnAnything). A shot that never does plays the level on
// exactly as if it had not been fired, but for the bullet it uses and the shooter's turn
// towards it (an upright capsule locked against tipping, turned about its own axis: the
// same shape in the same place). So every such shot of one batch of tries (the same
// prefix, fired at the same moment) ends as the first of them ended: a shot known to act
// on nothing ends its try at once, even while props set going at the level's start still
// tumble, rock or roll.
//
// Which shots are known to act on nothing: one that has acted on nothing and whose bullet
// is gone, and one whose flight ahead meets walls only (shot_forecast.h), kept clear of
// where the level's loose bodies went on the first try's course, when that course set
// nothing going (no kill, no pane, bomb, trigger or toy).
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/mover_reach.h"
#include "game/shot_forecast.h"
#include "game/solver_try.h"

namespace ricochet {

class BulletCtl;
class GameManager;

class UntouchedCourse {
 public:
  // Whether the course is known: a try whose shot acted on nothing has ended.
  bool known() const { return known_; }
  // The result that try came to (its action, frames and id aside).
  const TryResult& end() const { return end_; }

  // While the course is not known: notes where the loose bodies are, once per frame of a
  // try from the first frame after its shot left.
  void Observe(const GameManager& game);
  // A try has ended, with `shot` its bullet (null when none left): when the shot acted on
  // nothing, its end is the course's. Otherwise what it observed is dropped.
  void TryEnded(const GameManager& game, const BulletCtl* shot, const TryResult& result);

  // Whether `shot`, which has acted on nothing so far, never will: its bullet is gone, or
  // its flight ahead meets walls only and stays clear of `reach` (the moving props') and
  // of the course's loose bodies (foreseen with the try's own `forecasts`; `step` counts
  // the physics steps so far). Only once the course is known.
  bool ShotStaysUntouching(const BulletCtl& shot, const std::vector<MoverSweep>& reach, ShotForecasts& forecasts,
                           int64_t step);

  // How `shot`, which has acted on nothing so far, decides the level, when it surely does
  // with the first thing it meets: a hostage, the shooter where bullets can kill it, or
  // the last enemy (`winEnds`: that win ends the run), met on the course's way as
  // ShotStaysUntouching sees it, while the course itself decides nothing. `look` is kept
  // by the try: the physics step before which the answer stays none.
  struct Decision {
    TryOutcome outcome = TryOutcome::Undecided;
    int steps = 0;  // the physics steps until the shot meets it
  };
  std::optional<Decision> ShotDecides(const GameManager& game, const BulletCtl& shot, const std::vector<MoverSweep>& reach,
                                      bool winEnds, int64_t step, int64_t& look);

  // The known course as plain bytes, for the process a try was forked from, which did not
  // see it played; Adopt takes them there. False when the bytes are no course.
  std::vector<char> Packed() const;
  bool Adopt(const std::vector<char>& bytes);

 private:
  struct Body {
    engine::ObjectId id;
    engine::Bounds first;  // where it was when first seen
    engine::Bounds swept;  // every place it was since
  };
  void Clear();
  // The moving props' reach and where the course's loose bodies went.
  const std::vector<MoverSweep>& Ways(const std::vector<MoverSweep>& reach);

  bool known_ = false;
  bool quiet_ = false;  // the course set nothing going after the shot left
  TryResult end_;
  bool observing_ = false;
  int killsAtShot_ = 0;
  int changesAtShot_ = 0;
  std::vector<Body> bodies_;
  std::vector<MoverSweep> sweeps_;  // the loose bodies that moved, once the course is known
  std::vector<MoverSweep> reach_;   // the moving props' reach and the sweeps, storage reused
};

}  // namespace ricochet
