#pragma once
// The level solver's tries, run in parallel by forked processes. Each worker is forked
// from a process whose game has just begun a run (the level built, nothing played) and
// keeps that state untouched: every batch of tries forks a child from it. A batch of
// first shots (at the level's start or later) plays its tries one after the other in
// that child, the level begun again between them in the same process (LevelRestart); a
// batch after a prefix plays the
// prefix in the child, which then forks one more child per try, so each of those starts
// from exactly the memory the prefix left. Results come back through a pipe. Nothing is
// shared between workers, so the engine's statics are no concern.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/level_restart.h"
#include "game/solver_try.h"

namespace ricochet {

struct TryBatch {
  std::string prefix;  // script already played before the candidates (times from the level's start)
  float at = 0.0f;     // when each candidate's action is due, as written in the script ("{:.1f}")
  std::vector<SolverCandidate> candidates;
  uint32_t firstId = 0;  // the candidates' results carry firstId, firstId + 1, …
};

class TryWorkers {
 public:
  // Forks `jobs` workers (at least 1) from this process; `start` has begun its run and
  // nothing has been appended to it.
  TryWorkers(LevelRestart& start, int jobs);
  ~TryWorkers();
  TryWorkers(const TryWorkers&) = delete;
  TryWorkers& operator=(const TryWorkers&) = delete;

  // Runs every batch and returns one result per candidate, by id; a try whose process
  // died comes back as Crashed.
  std::vector<TryResult> Run(const std::vector<TryBatch>& batches);

  // Plays `script` to its end in a process forked from this one, at the level's start as
  // the workers have it: the result a fresh headless play of the script gives. None when
  // the process could not run.
  std::optional<PlayResult> Replay(const std::string& script);

  int jobs() const { return static_cast<int>(workers_.size()); }
  // Tries that were played (skipped candidates aside) since the workers started.
  int64_t triesPlayed() const { return triesPlayed_; }

 private:
  struct Worker {
    pid_t pid = -1;
    int requests = -1;  // the parent writes batches here
    int results = -1;   // and reads results here
  };
  Worker Fork(const std::vector<Worker>& earlier);

  LevelRestart& start_;
  std::vector<Worker> workers_;
  int64_t triesPlayed_ = 0;
};

}  // namespace ricochet
