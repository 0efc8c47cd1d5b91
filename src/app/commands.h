#pragma once
// The game's commands. Each command registers its options on the CLI11 app and runs
// when it was chosen; without a command the game plays.
#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace ricochet {

// Options every command shares.
struct CommonOptions {
  std::string assets;   // --assets: the asset folder
  std::string dataDir;  // --data-dir: where the save store lives
};

class CommandLine {
 public:
  CommandLine(CLI::App& app, std::string argv0);
  int Run();

 private:
  struct Command {
    CLI::App* sub;
    std::function<int()> run;
  };
  void PrepareAssets() const;

  CLI::App& app_;
  std::string argv0_;
  CommonOptions common_;
  std::vector<Command> commands_;
  std::function<int()> defaultRun_;
};

}  // namespace ricochet
