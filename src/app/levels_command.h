#pragma once
// `ricochet levels [FILE] [--json]`: reads a level file (the packaged one by default) and
// prints its levels, so level designers can check their files. Error lines go to stderr;
// the exit code is non-zero when any error was reported.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>

namespace ricochet {

struct LevelsOptions {
  std::string file;  // a designer's level file; empty: the packaged "Data/LevelDataA"
  bool json = false;
};

void AddLevelsOptions(CLI::App& app, LevelsOptions& options);
// `prepareAssets` sets up the asset folder; called only when the packaged file is read.
int RunLevels(const LevelsOptions& options, const std::function<void()>& prepareAssets);

}  // namespace ricochet
