/*
 * Reads the options of the play command, checks them, and runs the game either headless or in a
 * window. RunPlay settles what both ways share, the shadow quality and the host, then hands over
 * to RunHeadless or RunWindowGame. Bad options end with code 2, a game that fails to start or play
 * with 1. In a headless run stdout carries the result alone, followed by the event trace if asked
 * for, so messages must go to stderr from the start.
 */
#include "app/play_command.h"

#include "device/device_info.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/game_bootstrap.h"
#include "game/headless_play.h"
#include "game/play_script.h"
#include "app/event_trace.h"
#include "app/host_option.h"
#include "app/today_option.h"
#include "app/window_game.h"
#include "ui/ui_component.h"
#include "progress/progress_services.h"

namespace ricochet {

void AddPlayOptions(CLI::App& app, PlayOptions& options) {
  app.add_flag("--headless", options.headless, "Play without a window or sound");
  // The callback notes that the option was given, not what it holds, so `--mode classic` can be
  // told from no option at all though both leave "classic" in `mode`. --level does the same.
  app.add_option("--mode", options.mode, "classic|boom|rescue|survival|mission")
      ->each([&options](const std::string&) { options.levelChosen = true; });
  app.add_option("--level", options.level, "Level number (1-based); the mission number in mission mode")
      ->each([&options](const std::string&) { options.levelChosen = true; });
  app.add_flag("--from-menu", options.fromMenu,
               "Start in the menus (the window's default without --mode or --level); the script taps its way to a level");
  app.add_option("--today", options.today, "The day the game believes it is: YYYY-MM-DD or a number of days from today (+2)");
  app.add_option("--levels", options.levels, "Level file to play instead of the packaged one");
  app.add_option("--script", options.script, "File of scripted actions");
  app.add_option("--do", options.actions, "Scripted actions, separated by ';'");
  app.add_option("--host", options.host,
                 "Host: desktop (adverts as cards of our own; the window's default), none (no host; headless default) "
                 "or log (a phone without adverts, calls written to --host-log)");
  app.add_option("--host-log", options.hostLog, "Append every host call to FILE as JSON lines (with the desktop or log host)");
  app.add_option("--frames", options.frames, "Stop after N frames");
  app.add_flag("--start-report", options.startReport,
               "Window: print when each step of the start ended (monotonic ns) on stderr once the first frame shows");
  app.add_option("--record", options.record,
                 "Window: write the touches of the level played to FILE as a play script with their game times");
  app.add_option("--events", options.events,
                 "Headless: write what happened to FILE, one JSON object a line ('-': stdout, after the result)");
  // A repeated --quality is accepted and the last one counts: low followed by high plays with
  // high.
  app.add_option("--quality", options.quality, "Shadow quality: auto (detected from the device), low, medium or high")
      ->check(CLI::IsMember({"auto", "low", "medium", "high"}))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  AddWindowPlayOptions(app, options.window);
}

std::optional<PlayScript> ReadPlayScript(const std::string& scriptFile, const std::string& actions) {
  if (!scriptFile.empty() && !actions.empty()) {
    engine::Log::Error("--script and --do: give one of them");
    return std::nullopt;
  }
  // With neither option the empty text is still parsed, which gives callers a script without
  // actions instead of an error.
  std::string text = actions;
  // `source` names the origin of the text for the parser's error messages: the file's path, or
  // --do.
  std::string source = "--do";
  if (!scriptFile.empty()) {
    std::optional<std::string> content = engine::Resources::ReadFile(scriptFile);
    if (!content) {
      std::error_code ec;
      // Asked only after reading has failed, to choose the clearer message. The error code
      // overload keeps a failing check from throwing; it then counts as not a folder.
      if (std::filesystem::is_directory(scriptFile, ec)) {
        engine::Log::Error("{}: a folder, not a script", scriptFile);
      } else {
        engine::Log::Error("{}: cannot read the script", scriptFile);
      }
      return std::nullopt;
    }
    text = std::move(*content);
    source = scriptFile;
  }
  std::string error;
  std::optional<PlayScript> script = PlayScript::Parse(text, source, error);
  if (!script) engine::Log::Error("{}", error);
  return script;
}

namespace {

int RunHeadless(const PlayOptions& options, const CommonOptions& common, const HostOptions& host) {
  // stdout holds only the result.
  engine::Log::UseStderr();
  // Checked even with --from-menu, where the default "classic" passes but a misspelt --mode still
  // ends the run.
  std::optional<GAME_TYPE> mode = HeadlessPlay::ParseMode(options.mode);
  if (!mode) {
    engine::Log::Error("--mode {}: not one of classic, boom, rescue, survival, mission", options.mode);
    return 2;
  }
  std::optional<PlayScript> script = ReadPlayScript(options.script, options.actions);
  if (!script) return 2;
  // The trace goes to its file as it happens, or after the result on stdout.
  std::ofstream traceFile;
  // The trace keeps a reference to its stream, so both streams are declared before it. All three
  // are declared before the game, which is therefore destroyed first and never outlives the trace
  // it was given.
  std::ostringstream traceText;
  std::optional<EventTrace> trace;
  if (options.events == "-") {
    trace.emplace(traceText);
  } else if (!options.events.empty()) {
    // Opened before the game starts, so a path that cannot be written costs no run. Binary mode
    // keeps line ends the same on every platform, and an earlier trace is replaced.
    traceFile.open(options.events, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      engine::Log::Error("--events {}: cannot write the file", options.events);
      return 2;
    }
    trace.emplace(traceFile);
  }

  GameBootstrap::Options gameOptions;
  gameOptions.startup.dataDir = ProgressServices::DataDir(common.dataDir);
  gameOptions.startup.host = host;
  gameOptions.startup.levelFile = options.levels;
  std::string error;
  // Two kinds of nothing: an empty optional is a bad --today and ends the run, while a null
  // pointer inside it means the engine keeps its own clock.
  std::optional<std::unique_ptr<engine::WallClock>> clock = ClockForToday(options.today, error);
  if (!clock) {
    engine::Log::Error("{}", error);
    return 2;
  }
  GameBootstrap game(gameOptions);
  // Set before Start, so that whatever the start reads from the clock already sees the chosen day.
  if (*clock) game.engine().SetWallClock(std::move(*clock));
  if (!game.Start()) return 1;
  // Has to follow Start, which gets the host options, and precede the script, which may press the
  // card's button.
  RegisterHostScreens();
  std::optional<PlayResult> result;
  if (options.fromMenu) {
    // The menus need the UI component in place before the script can tap its way through them; the
    // direct run goes without this step.
    if (UIComponent::Install(*game.gameManager()) == nullptr) return 1;
    result = HeadlessPlay::RunFromMenu(game, *script, error, options.frames, trace ? &*trace : nullptr);
  } else {
    result = HeadlessPlay::Run(game, *mode, options.level, *script, error, options.frames, trace ? &*trace : nullptr);
  }
  if (!result) {
    if (options.fromMenu) {
      engine::Log::Error("from the menus: {}", error);
    } else {
      engine::Log::Error("{} level {}: {}", options.mode, options.level, error);
    }
    return 1;
  }
  // The outcome is the trace's last line, so it is written once the run is over and before the
  // collected text is printed below.
  if (trace) trace->WriteOutcome(*result);
  std::printf("%s\n", result->ToJson().c_str());
  if (options.events == "-") std::fputs(traceText.str().c_str(), stdout);
  std::fflush(stdout);
  if (traceFile.is_open() && !traceFile) {
    engine::Log::Error("--events {}: writing the file failed", options.events);
    return 1;
  }
  return 0;
}

}  // namespace

int RunPlay(const PlayOptions& options, const CommonOptions& common) {
  // Set before any game is created. "auto" matches none of the three, so no level is forced and
  // the detected one stands.
  if (options.quality == "low") DeviceInfo::SetChosenPerformance(DeviceInfo::Performance::Low);
  if (options.quality == "medium") DeviceInfo::SetChosenPerformance(DeviceInfo::Performance::Medium);
  if (options.quality == "high") DeviceInfo::SetChosenPerformance(DeviceInfo::Performance::High);
  if (options.headless && !options.record.empty()) {
    engine::Log::Error("--record: only in the window (replay the recording with --headless --script FILE)");
    return 2;
  }
  std::string hostError;
  std::optional<HostOptions> host = ChooseHost(options.host, options.hostLog, !options.headless, hostError);
  if (!host) {
    // RunHeadless has not yet moved the log to stderr here, so this branch does it before
    // reporting.
    engine::Log::UseStderr();
    engine::Log::Error("{}", hostError);
    return 2;
  }
  // The headless way leaves here, so the --events check below meets only window runs. RunHeadless
  // reads the script itself.
  if (options.headless) return RunHeadless(options, common, *host);
  if (!options.events.empty()) {
    engine::Log::Error("--events: only with --headless");
    return 2;
  }
  std::optional<PlayScript> script = ReadPlayScript(options.script, options.actions);
  if (!script) return 2;
  return RunWindowGame(options, common, *script, *host);
}

}  // namespace ricochet
