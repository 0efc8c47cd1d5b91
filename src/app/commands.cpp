/*
 * Declares the subcommands and runs the one the parser found. The constructor only registers
 * options, so the command line must be parsed between construction and Run. Each command pairs its
 * CLI11 subcommand with a closure that reads option values when it runs. The closures capture
 * this, so the object must stay at the same address for as long as they are used.
 */
#include "app/commands.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/levels_command.h"
#include "app/picture_command.h"
#include "app/play_command.h"
#include "app/progress_command.h"
#include "app/solve_command.h"
#include "app/sounds_command.h"
#include "app/tables_command.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace ricochet {

CommandLine::CommandLine(CLI::App& app, std::string argv0) : app_(app), argv0_(std::move(argv0)) {
  // The parser writes straight into common_, so the closures see the final values even though they
  // are created before parsing.
  app_.add_option("--assets", common_.assets, "Asset folder (default: next to the executable)");
  app_.add_option("--data-dir", common_.dataDir, "Folder of the save store (default: $XDG_DATA_HOME/ricochet)");

  // Shared ownership keeps the options alive after the constructor returns: the parser still
  // writes to them, and the closure reads them later. A std::function must be copyable, which
  // rules out capturing a unique_ptr.
  auto play = std::make_shared<PlayOptions>();
  CLI::App* playCmd = app_.add_subcommand("play", "Play the game (the default command)");
  AddPlayOptions(*playCmd, *play);
  commands_.push_back({playCmd, [this, play] {
                         PrepareAssets();
                         return RunPlay(*play, common_);
                       }});
  auto levels = std::make_shared<LevelsOptions>();
  CLI::App* levelsCmd = app_.add_subcommand("levels", "Check a level file and print its levels");
  AddLevelsOptions(*levelsCmd, *levels);
  // PrepareAssets is handed over as a function here, leaving it to RunLevels whether and when to
  // call it.
  commands_.push_back({levelsCmd, [this, levels] { return RunLevels(*levels, [this] { PrepareAssets(); }); }});

  auto tables = std::make_shared<TablesOptions>();
  CLI::App* tablesCmd = app_.add_subcommand("tables", "Check the configuration tables and print them");
  AddTablesOptions(*tablesCmd, *tables);
  commands_.push_back({tablesCmd, [this, tables] { return RunTables(*tables, [this] { PrepareAssets(); }); }});

  auto picture = std::make_shared<PictureOptions>();
  CLI::App* pictureCmd = app_.add_subcommand("picture", "Draw a level from above with the paths of a script's shots");
  AddPictureOptions(*pictureCmd, *picture);
  commands_.push_back({pictureCmd, [this, picture] {
                         PrepareAssets();
                         return RunPicture(*picture, common_);
                       }});

  auto solve = std::make_shared<SolveOptions>();
  CLI::App* solveCmd = app_.add_subcommand("solve", "Find how a level can be won and prove it");
  AddSolveOptions(*solveCmd, *solve);
  commands_.push_back({solveCmd, [this, solve] {
                         PrepareAssets();
                         return RunSolve(*solve, common_);
                       }});

  auto sounds = std::make_shared<SoundsOptions>();
  CLI::App* soundsCmd = app_.add_subcommand("sounds", "Check the sound table's clips and play sounds by id");
  AddSoundsOptions(*soundsCmd, *sounds);
  commands_.push_back({soundsCmd, [this, sounds] { return RunSounds(*sounds, [this] { PrepareAssets(); }); }});

  auto progress = std::make_shared<ProgressOptions>();
  CLI::App* progressCmd = app_.add_subcommand("progress", "Print the player's saved progress (reads the save store, changes nothing)");
  AddProgressOptions(*progressCmd, *progress);
  commands_.push_back({progressCmd, [this, progress] { return RunProgress(*progress, common_, [this] { PrepareAssets(); }); }});

  // --assets and --data-dir may also follow a command's name.
  for (const Command& command : commands_) command.sub->fallthrough();

  // Without a subcommand the play options are read from the top level as well.
  auto topPlay = std::make_shared<PlayOptions>();
  // These options have their own storage, so play options given before the word play do not reach
  // the play command.
  AddPlayOptions(app_, *topPlay);
  defaultRun_ = [this, topPlay] {
    PrepareAssets();
    return RunPlay(*topPlay, common_);
  };
}

namespace {

// Thrown by PrepareAssets: without its asset folder a command has nothing to run on.
struct NoAssetFolder {};

}  // namespace

// Sets the asset root only once every check has passed, so a failure leaves the earlier root in
// place. An explicit --assets takes precedence, and the program path is used only without one.
void CommandLine::PrepareAssets() const {
  std::filesystem::path root = common_.assets.empty() ? engine::Resources::FindAssetRoot(argv0_.c_str()) : std::filesystem::path(common_.assets);
  std::error_code ec;
  if (root.empty()) {
    engine::Log::Error("No asset folder found next to the program; pass --assets DIR");
    // An exception rather than a result, because some commands call this from inside their own
    // run; it unwinds to Run from any depth.
    throw NoAssetFolder{};
  }
  // With the error code overload, a folder that cannot be examined counts as missing instead of
  // raising a filesystem_error, which Run does not catch.
  if (!std::filesystem::is_directory(root, ec)) {
    engine::Log::Error("--assets {}: no such folder", root.string());
    throw NoAssetFolder{};
  }
  if (!std::filesystem::is_directory(root / "Data", ec) || !std::filesystem::is_directory(root / "Scenes", ec)) {
    engine::Log::Error("--assets {}: not an asset folder (it has no Data and Scenes folders)", root.string());
    throw NoAssetFolder{};
  }
  engine::Resources::SetAssetRoot(root);
}

// Returns the command's own result, or 2 when the assets could not be prepared. Other exceptions
// pass on to the caller.
int CommandLine::Run() {
  try {
    for (const Command& command : commands_) {
      if (command.sub->parsed()) return command.run();
    }
    return defaultRun_();
  } catch (const NoAssetFolder&) {
    // The reason was logged before the throw, so nothing is printed here.
    return 2;
  }
}

}  // namespace ricochet
