// Ricochet: the command line. `ricochet` alone plays; the other commands help level
// designers check their files.
#include <CLI/CLI.hpp>

#include "app/commands.h"
#include "engine/core/start_timeline.h"

int main(int argc, char** argv) {
  engine::StartTimeline::Mark("main");
  CLI::App app{"Ricochet - a physics shooting puzzle game"};
  app.require_subcommand(0, 1);
  ricochet::CommandLine commands(app, argc > 0 ? argv[0] : "");
  CLI11_PARSE(app, argc, argv);
  return commands.Run();
}
