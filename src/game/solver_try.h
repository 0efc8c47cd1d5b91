#pragma once
// One try of the level solver: a shot (or throw) appended to a run that has played its
// prefix, followed only until its outcome is decided: a win when the last enemy dies
// (the level's slow motion and the delay before its result are not waited for), a loss
// when the shooter or a hostage dies (or once a landed projectile's blast surely
// brings either, blast_forecast.h), and no outcome once everything that could still
// kill has come to rest. The run is left wherever the try stopped.
#include <cstdint>
#include <string>

#include "game/play_run.h"

namespace ricochet {

class UntouchedCourse;

// The action of a try: a shot along a heading, or a throw onto a floor point; both are
// given relative to the shooter (or thrower) of the level on screen.
struct SolverCandidate {
  enum class Kind : uint8_t { Shot, Throw };
  Kind kind = Kind::Shot;
  float angle = 0.0f;  // a shot's heading, degrees clockwise from +Z seen from above
  float dx = 0.0f;     // a throw's floor point, from the thrower
  float dz = 0.0f;
};

enum class TryOutcome : uint8_t {
  Undecided,     // the level came to rest, or the try's window ended, with no outcome
  Win,           // the run won (the last level, for a mission)
  Fail,          // a loss was decided
  LevelPassed,   // a mission moved on to its next level
  Skipped,       // the candidate could not be aimed (nothing to touch there)
  Crashed,       // the try's process died
  PrefixEnded,   // the run had ended before the candidate was due
};

// Sent back through a pipe as it is: plain data, shorter than an atomic pipe write.
struct TryResult {
  uint32_t id = 0;
  TryOutcome outcome = TryOutcome::Undecided;
  int8_t stars = -1;
  int8_t levelsPassed = 0;  // levels of a mission finished, the try's included
  int8_t gameType = 0;      // mode of the level on screen when the try stopped
  int16_t kills = 0;        // over every level so far
  int16_t changes = 0;      // props set going in the level on screen (LevelTally::changes)
  int16_t bulletsLeft = 0;
  float stoppedAt = 0.0f;   // game seconds since the level started
  int32_t frames = 0;       // frames since the level started, when the try stopped
  char action[48] = {};     // the script line of the candidate ("shoot X Z", "throw X Z")
};

// How long a try may take after its action before it counts as undecided, in game seconds.
inline constexpr float kTryWindowSeconds = 10.0f;

// Where a try that has no outcome yet stops: as soon as nothing can decide one any more
// (the solver's way), or only at the end of its window. The second is the reference the
// first is checked against: a try must end the same both ways (solver_bench --check-cuts).
// A win, a loss or a mission moving on stops the try at once either way.
enum class TryEnd : uint8_t { WhenUndecidable, AtWindow };

// The script line that plays `candidate` on the level on screen, or "" when it cannot be
// aimed there (no touch plane under the aim point, a throw point off the floor or out of
// reach, no shooter of that kind).
std::string CandidateAction(const GameManager& game, const SolverCandidate& candidate);

// Appends "at `at` ACTION" to `run` and plays until the try's outcome is decided: a loss,
// the last enemy of the level (of a mission's last level) dying, a mission moving on, the
// level at rest (unless `end` is AtWindow), the window ended, or (given `course`, the one
// of the tries of this prefix and moment) a shot known to act on nothing, which ends as
// the course does (untouched_course.h).
TryResult RunTry(PlayRun& run, const GameManager& game, const SolverCandidate& candidate, float at,
                 TryEnd end = TryEnd::WhenUndecidable, UntouchedCourse* course = nullptr);

}  // namespace ricochet
