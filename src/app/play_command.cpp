#include "app/play_command.h"

#include "engine/core/log.h"
#include "progress/progress_services.h"

namespace ricochet {

void AddPlayOptions(CLI::App& app, PlayOptions& options) {
  app.add_flag("--headless", options.headless, "Play without a window or sound");
  app.add_option("--mode", options.mode, "classic|boom|rescue|survival|mission");
  app.add_option("--level", options.level, "Level number (1-based)");
  app.add_option("--levels", options.levels, "Level file to play instead of the packaged one");
  app.add_option("--script", options.script, "File of scripted actions");
  app.add_option("--do", options.actions, "Scripted actions, separated by ';'");
  app.add_option("--host-log", options.hostLog, "Append every host call to FILE as JSON lines");
  app.add_option("--frames", options.frames, "Stop after N frames");
}

int RunPlay(const PlayOptions& options, const CommonOptions& common) {
  engine::Log::Info("Ricochet has no window yet: running the headless build");
  // The player's side of start-up: save store, host bridge, tables, player data.
  ProgressServices progress;
  progress.Start(ProgressServices::DataDir(common.dataDir), options.hostLog);
  progress.Quit();
  return 0;
}

}  // namespace ricochet
