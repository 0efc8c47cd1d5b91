#pragma once
// The level solver's tries, run in parallel by forked processes. Each worker is forked
// from a process whose game has just begun a run (the level built, nothing played) and
// keeps that state untouched: every batch of tries forks a child from it, which plays
// the batch's prefix, and that child forks one more child per try. A try thus starts
// from exactly the memory a fresh run would have at that moment, plays on its own copy
// of the engine, pools and save store, and is thrown away; results come back through a
// pipe. Nothing is shared, so the engine's statics are no concern.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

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
  // Forks `jobs` workers (at least 1) from this process; `run` has begun and nothing has
  // been appended to it.
  TryWorkers(PlayRun& run, const GameManager& game, int jobs);
  ~TryWorkers();
  TryWorkers(const TryWorkers&) = delete;
  TryWorkers& operator=(const TryWorkers&) = delete;

  // Runs every batch and returns one result per candidate, by id; a try whose process
  // died comes back as Crashed.
  std::vector<TryResult> Run(const std::vector<TryBatch>& batches);

  int jobs() const { return static_cast<int>(workers_.size()); }
  // Tries that were played (skipped candidates aside) since the workers started.
  int64_t triesPlayed() const { return triesPlayed_; }

 private:
  struct Worker {
    pid_t pid = -1;
    int requests = -1;  // the parent writes batches here
    int results = -1;   // and reads results here
  };
  Worker Fork(PlayRun& run, const GameManager& game, const std::vector<Worker>& earlier);

  std::vector<Worker> workers_;
  int64_t triesPlayed_ = 0;
};

}  // namespace ricochet
