#include "app/play_command.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "game/game_bootstrap.h"
#include "game/headless_play.h"
#include "game/play_script.h"
#include "progress/progress_services.h"

namespace ricochet {

void AddPlayOptions(CLI::App& app, PlayOptions& options) {
  app.add_flag("--headless", options.headless, "Play without a window or sound");
  app.add_option("--mode", options.mode, "classic|boom|rescue|survival|mission");
  app.add_option("--level", options.level, "Level number (1-based); the mission number in mission mode");
  app.add_option("--levels", options.levels, "Level file to play instead of the packaged one");
  app.add_option("--script", options.script, "File of scripted actions");
  app.add_option("--do", options.actions, "Scripted actions, separated by ';'");
  app.add_option("--host-log", options.hostLog, "Append every host call to FILE as JSON lines");
  app.add_option("--frames", options.frames, "Stop after N frames");
}

namespace {

// The script of --script or --do; an error line and none when it cannot be read.
std::optional<PlayScript> ReadScript(const PlayOptions& options) {
  std::string text = options.actions;
  std::string source = "--do";
  if (!options.script.empty()) {
    std::ifstream file(options.script, std::ios::binary);
    if (!file) {
      engine::Log::Error("{}: cannot read the script", options.script);
      return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    source = options.script;
  }
  std::string error;
  std::optional<PlayScript> script = PlayScript::Parse(text, source, error);
  if (!script) engine::Log::Error("{}", error);
  return script;
}

int RunHeadless(const PlayOptions& options, const CommonOptions& common) {
  // stdout holds only the result.
  engine::Log::UseStderr();
  std::optional<GAME_TYPE> mode = HeadlessPlay::ParseMode(options.mode);
  if (!mode) {
    engine::Log::Error("--mode {}: not one of classic, boom, rescue, survival, mission", options.mode);
    return 2;
  }
  if (!options.script.empty() && !options.actions.empty()) {
    engine::Log::Error("--script and --do: give one of them");
    return 2;
  }
  std::optional<PlayScript> script = ReadScript(options);
  if (!script) return 2;

  GameBootstrap::Options gameOptions;
  gameOptions.startup.dataDir = ProgressServices::DataDir(common.dataDir);
  gameOptions.startup.hostLog = options.hostLog;
  gameOptions.startup.levelFile = options.levels;
  GameBootstrap game(gameOptions);
  if (!game.Start()) return 1;
  std::string error;
  std::optional<PlayResult> result = HeadlessPlay::Run(game, *mode, options.level, *script, error, options.frames);
  if (!result) {
    engine::Log::Error("{} level {}: {}", options.mode, options.level, error);
    return 1;
  }
  std::printf("%s\n", result->ToJson().c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace

int RunPlay(const PlayOptions& options, const CommonOptions& common) {
  if (!options.headless) engine::Log::Info("Ricochet has no window yet: running the headless build");
  return RunHeadless(options, common);
}

}  // namespace ricochet
