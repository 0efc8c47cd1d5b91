#include "app/window_game.h"

#include "app/today_option.h"
#include "ui/save_notice.h"
#include "ui/screens/exit_dialog_form.h"
#include "ui/ui_component.h"

#include "app/host_option.h"
#include "app/session_recorder.h"

#include <cstdio>
#include <optional>

#include "device/device_info.h"
#include "engine/core/log.h"
#include "engine/audio/mixer_library.h"
#include "engine/core/start_timeline.h"
#include "engine/render/ui_picture.h"
#include "engine/ui/sprite_atlas.h"
#include "game/game_bootstrap.h"
#include "game/game_manager.h"
#include "game/headless_play.h"
#include "progress/progress_services.h"

namespace ricochet {

int RunWindowGame(const PlayOptions& options, const CommonOptions& common, const PlayScript& script, const HostOptions& host) {
  std::optional<GAME_TYPE> mode = HeadlessPlay::ParseMode(options.mode);
  if (!mode) {
    engine::Log::Error("--mode {}: not one of classic, boom, rescue, survival, mission", options.mode);
    return 2;
  }
  // With a script, stdout keeps only its result, as in the headless run.
  if (!script.actions.empty()) engine::Log::UseStderr();
  engine::StartTimeline::SetReport(options.startReport);
  // The menus' sprite sheet is the largest thing the first screen reads: it is decoded on a
  // worker while the window opens and the game starts.
  if (const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Shared(engine::SpriteAtlas::kDefaultPath))
    engine::UiPicture::Preload(atlas->imagePath());
  GameBootstrap::Options gameOptions;
  gameOptions.startup.dataDir = ProgressServices::DataDir(common.dataDir);
  gameOptions.startup.host = host;
  gameOptions.startup.levelFile = options.levels;
  gameOptions.audio = engine::AudioOutput::Mixer;  // falls back to silence without a device
  if (!options.record.empty() && !script.actions.empty()) {
    engine::Log::Error("--record: records a player's session, not a --do or --script run");
    return 2;
  }
  // The player starts in the menus unless a level was asked for (or a session is recorded).
  const bool inMenu = options.fromMenu || (!options.levelChosen && script.actions.empty() && options.record.empty());
  std::string clockError;
  std::optional<std::unique_ptr<engine::WallClock>> clock = ClockForToday(options.today, clockError);
  if (!clock) {
    engine::Log::Error("{}", clockError);
    return 2;
  }
  // The window opens first: a computer is classed by its graphics too, which only an
  // OpenGL context can tell, and the game's own window tells it before the game starts.
  std::optional<engine::WindowConfig> windowConfig = WindowConfigFor(options.window);
  if (!windowConfig) return 1;
  engine::Window window;
  std::string windowError;
  if (!window.Open(*windowConfig, &windowError)) {
    engine::Log::Error("Window: {}", windowError);
    return 1;
  }
  engine::StartTimeline::Mark("window opened");
  // The mixer's libraries load on a worker while the game starts, now that the graphics
  // driver's have (the two would queue for the dynamic loader).
  engine::MixerLibrary::Preload();
  if (host.kind == HostKind::Desktop) DeviceInfo::SetReport(DeviceReport::FromDesktopAndCurrentGraphics());
  GameBootstrap game(gameOptions);
  if (*clock) game.engine().SetWallClock(std::move(*clock));
  if (!game.Start()) return 1;
  // A save store that will not keep progress is told on the first screen, not only in the log.
  SaveNotice::ShowIfNeeded();
  RegisterHostScreens();
  bool quit = false;
  // The menus also serve a run that starts in a level: the finish screen leads back to them.
  if (inMenu || script.actions.empty()) {
    if (UIComponent::Install(*game.gameManager()) == nullptr) return 1;
    engine::StartTimeline::Mark("menus installed");
    ExitDialogForm::quitRequested = false;
    ExitDialogForm::onQuit = [&quit] { quit = true; };
  }
  // After the game, so that it lets go of the input module before the game goes.
  std::optional<SessionRecorder> recorder;
  std::string error;
  if (!options.record.empty()) {
    recorder.emplace();
    const std::string header = fmt::format("ricochet play --mode {} --level {}{} (recorded; replay with --headless --script)",
                                           options.mode, options.level, options.levels.empty() ? "" : " --levels " + options.levels);
    if (!recorder->Open(options.record, header, error)) {
      engine::Log::Error("--record {}", error);
      return 2;
    }
  }

  WindowPlayRun run;
  // A recording replays the same only when each frame counted the same game time.
  run.exactFrameTime = recorder.has_value();
  run.frames = options.frames;
  run.dataDir = gameOptions.startup.dataDir;
  std::optional<PlayResult> result;
  std::optional<LevelOutcome> finished;
  // Quitting from the menus ends the run (a picture for checks stops at its frame count).
  if (script.actions.empty() && options.window.screenshot.empty()) run.finished = [&quit] { return quit; };
  if (!script.actions.empty()) {
    // The script plays as in the headless run, frame by frame in the window.
    run.drive = [&] {
      result = inMenu ? HeadlessPlay::RunFromMenu(game, script, error, options.frames)
                      : HeadlessPlay::Run(game, *mode, options.level, script, error, options.frames);
    };
  } else if (!inMenu) {
    run.onStart = [&] {
      if (!game.EnterLevel(*mode, options.level) || game.gameManager()->curLevelData() == nullptr) {
        error = fmt::format("there is no {} level {}", options.mode, options.level);
        return false;
      }
      game.gameManager()->onLevelFinished = [&finished](const LevelOutcome& outcome) { finished = outcome; };
      if (recorder) recorder->Attach(*engine::Input::Get());
      return true;
    };
    run.afterFrame = [&] {
      if (!recorder) return;
      recorder->AfterFrame();
      if (finished) recorder->Finish(*finished);
      finished.reset();
    };
  }
  int code = RunWindowPlay(game.engine(), options.window, run, &window);
  ExitDialogForm::onQuit = nullptr;
  if (!error.empty()) {
    if (inMenu) {
      engine::Log::Error("from the menus: {}", error);
    } else {
      engine::Log::Error("{} level {}: {}", options.mode, options.level, error);
    }
    return 1;
  }
  if (result) {
    std::printf("%s\n", result->ToJson().c_str());
    std::fflush(stdout);
  }
  return code;
}

}  // namespace ricochet
