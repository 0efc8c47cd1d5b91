#pragma once
// Finds how a level can be won. Shots are tried over the full circle of headings (throws
// over the reachable floor in BOOM), finer around the tries that did something; a beam
// search chains shots for levels that need more than one, keeping the prefixes that did
// the most (levels of a mission passed, kills, props set going). Levels with moving
// props also try the first shot at later moments. Tries run in forked workers (see
// TryWorkers); the winner taken is one whose script also won when played to its end in a
// process forked at the level's start, as a fresh headless play has it.
#include <cstdint>
#include <optional>
#include <string>

#include "game/game_bootstrap.h"

namespace ricochet {

struct SolverOptions {
  GAME_TYPE mode = GAME_TYPE::CLASSIC;
  int level = 1;
  int jobs = 1;
  float aimStep = 0.25f;    // degrees between the headings of the first pass
  float throwStep = 0.4f;   // metres between the floor points of the first pass
  int beamWidth = 8;        // prefixes kept for the next shot
  int maxShots = 0;         // 0: as many as the level has bullets
};

struct SolverReport {
  bool winnable = false;
  int shots = 0;        // the fewest that win (or, unwinnable, those of the best attempt)
  int stars = 0;        // of the winning script
  std::string script;   // a winning script (or the best attempt), in the play-script format
  int kills = 0;        // of the script
  // The first shot from the level's start, over the first pass's evenly spread tries:
  int singleTries = 0;
  int singleWins = 0;
  int singleProgress = 0;  // tries that killed or set a prop going
  int64_t tries = 0;       // tries played in all
  // Winning tries played again to their end in a fresh process before one was taken, and
  // those of them that did not win there.
  int replays = 0;
  int replaysLost = 0;
  // Batches of tries after a prefix, forked from it or replayed to it (TryWorkers).
  int64_t prefixBatchesForked = 0;
  int64_t prefixBatchesReplayed = 0;
  double seconds = 0.0;    // wall-clock time of the search

  double difficulty() const { return singleTries > 0 ? static_cast<double>(singleWins) / singleTries : 0.0; }
  double progressShare() const { return singleTries > 0 ? static_cast<double>(singleProgress) / singleTries : 0.0; }
};

class LevelSolver {
 public:
  // `game` has started and stands in no level; the search plays in forked copies of it.
  // None, with `error` set, when the level cannot be entered.
  static std::optional<SolverReport> Solve(GameBootstrap& game, const SolverOptions& options, std::string& error);
};

}  // namespace ricochet
