#pragma once
// `ricochet solve --mode M --level N [--levels FILE] [--jobs J] [--json]`: searches how a
// level (or a mission) can be won and proves it: the winning script it prints is played
// once more in a fresh game, exactly as `ricochet play --headless --do` would play it.
// Prints the fewest shots that win, the stars they earn, the script and a difficulty
// figure; a level that cannot be won says so, with the best attempt. Exit code 0 when
// the level is won, 1 when not (or the replay differs), 2 for bad options.
#include <CLI/CLI.hpp>

#include <string>

#include "app/commands.h"

namespace ricochet {

struct SolveOptions {
  std::string mode = "classic";
  int level = 1;
  std::string levels;  // a level file to solve instead of the packaged one
  int jobs = 0;        // 0: every core
  bool json = false;
  float aimStep = 0.25f;
  float throwStep = 0.4f;
  int beamWidth = 8;
  int maxShots = 0;
};

void AddSolveOptions(CLI::App& app, SolveOptions& options);
int RunSolve(const SolveOptions& options, const CommonOptions& common);

}  // namespace ricochet
