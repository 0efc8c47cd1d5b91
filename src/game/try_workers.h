#pragma once
// The level solver's tries, run in parallel by forked processes. Each worker is forked
// from a process whose game has just begun a run (the level built, nothing played) and
// keeps that state untouched: every batch of tries forks a child from it. A batch of
// first shots (at the level's start or later) plays its tries one after the other in
// that child, the level begun again between them in the same process (LevelRestart). A
// batch after a prefix plays the prefix in the child, then takes the cheaper of two ways
// back to it for each try: forking one more child per try, which starts from exactly the
// memory the prefix left, or beginning the level again and playing the prefix again. Which
// is cheaper depends on how long the prefix took to play against what a fork costs (its
// copied page tables and the pages each try then copies), measured once, when the first
// batch after a prefix comes.
// Results come back through a pipe. Nothing is shared between workers, so the engine's
// statics are no concern.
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
  // Batches after a prefix whose tries were forked from the prefix, and those that went
  // back to it by beginning the level again.
  int64_t prefixBatchesForked() const { return prefixBatchesForked_; }
  int64_t prefixBatchesReplayed() const { return prefixBatchesReplayed_; }

  // What going back to a prefix costs, in seconds: a fork and what a try in it copies
  // beyond playing in place, and beginning the level again.
  struct Costs {
    double fork = 0.0;
    double restart = 0.0;
  };
  const Costs& costs() const { return costs_; }

  // How the tries of a batch after a prefix go back to it: the cheaper way as measured
  // (the default), or always one way.
  enum class PrefixReturn : uint8_t { Cheaper, Fork, Replay };
  void SetPrefixReturn(PrefixReturn way) { prefixReturn_ = way; }

 private:
  struct Worker {
    pid_t pid = -1;
    int requests = -1;  // the parent writes batches here
    int results = -1;   // and reads results here
  };
  Worker Fork(const std::vector<Worker>& earlier);

  LevelRestart& start_;
  Costs costs_;  // none until measured: every batch after a prefix forks
  bool costsMeasured_ = false;
  PrefixReturn prefixReturn_ = PrefixReturn::Cheaper;
  std::vector<Worker> workers_;
  int64_t triesPlayed_ = 0;
  int64_t prefixBatchesForked_ = 0;
  int64_t prefixBatchesReplayed_ = 0;
};

}  // namespace ricochet
