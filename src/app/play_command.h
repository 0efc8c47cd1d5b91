#pragma once
#include <CLI/CLI.hpp>

#include <string>

#include "app/commands.h"
#include "game/play_script.h"
#include "app/window_play.h"
#include "platform/host_choice.h"

namespace ricochet {

struct PlayOptions {
  bool headless = false;
  std::string mode = "classic";
  int level = 1;
  bool levelChosen = false;  // --mode or --level given: straight into that level
  bool fromMenu = false;     // --from-menu: start in the menus (the window does unless a level is chosen)
  std::string today;         // --today YYYY-MM-DD or +N days
  std::string levels;  // a level file to play instead of the packaged one
  std::string script;  // a file of scripted actions
  std::string actions; // --do "ACTIONS"
  std::string host;     // --host desktop|none|log; "" picks by window or headless
  std::string hostLog;
  std::string events;  // --events FILE ("-": stdout, after the result)
  std::string record;  // --record FILE: the window session's touches as a play script
  int frames = 0;
  bool startReport = false;  // --start-report: the start's steps on stderr at the first frame shown
  std::string quality = "auto";  // auto (detected) | low | medium | high
  WindowPlayOptions window;  // --fullscreen, --window, --screenshot
};

void AddPlayOptions(CLI::App& app, PlayOptions& options);
// The script of --script FILE or --do ACTIONS (none of them: an empty script); an error
// line and none when it cannot be read or both were given.
std::optional<PlayScript> ReadPlayScript(const std::string& scriptFile, const std::string& actions);
int RunPlay(const PlayOptions& options, const CommonOptions& common);

}  // namespace ricochet
