/*
 * Runs the level search in this process and checks its answer in another one. FreshReplay forks a
 * child before the search starts a game; the child sleeps on a pipe until it is sent a mode, a
 * level and a script, plays them and sends back the result as JSON. RunSolve creates that child
 * first, searches, replays a winning script and then prints. A win counts in the exit code only
 * when the replay wins too.
 */
#include "app/solve_command.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/core/log.h"
#include "game/game_bootstrap.h"
#include "game/headless_play.h"
#include "game/level_solver.h"
#include "game/play_script.h"

namespace ricochet {
namespace {

// A process forked before any game was started, which later plays one script in a game
// of its own: the same start as `ricochet play --headless`, untouched by the search.
class FreshReplay {
 public:
  // If a pipe or the fork fails, request_ stays -1 and Play later returns no result instead of
  // throwing.
  explicit FreshReplay(GameBootstrap::Options options) {
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0) return;
    if (::pipe(fromChild) != 0) {
      ::close(toChild[0]);
      ::close(toChild[1]);
      return;
    }
    // fork copies unwritten stdio buffers, so they are emptied first; otherwise the child would
    // hold a second copy of pending output.
    std::fflush(nullptr);
    pid_ = ::fork();
    // The child must close its own copy of the request pipe's write end, or its read would never
    // see the end of the data. It leaves through _exit, so the destructors and exit handlers
    // inherited from the parent do not run there.
    if (pid_ == 0) {
      ::close(toChild[1]);
      ::close(fromChild[0]);
      // Blocks for the whole search, until the parent closes its end. If the parent closes without
      // sending, the text is empty, has no newline, and nothing is played.
      const std::string request = ReadToEnd(toChild[0]);
      std::string answer;
      const size_t split = request.find('\n');
      if (split != std::string::npos) answer = Play(options, request.substr(0, split), request.substr(split + 1));
      const char* bytes = answer.data();
      size_t left = answer.size();
      // A pipe may accept fewer bytes than offered, so the loop goes on from where the last write
      // stopped.
      while (left > 0) {
        const ssize_t written = ::write(fromChild[1], bytes, left);
        if (written <= 0) break;
        bytes += written;
        left -= static_cast<size_t>(written);
      }
      ::_exit(0);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (pid_ < 0) {
      ::close(toChild[1]);
      ::close(fromChild[0]);
      return;
    }
    request_ = toChild[1];
    answer_ = fromChild[0];
  }

  ~FreshReplay() { Finish(); }

  // The result of `script` played from the start of `mode` level `level`, or none when
  // the replay could not run.
  std::optional<PlayResult> Play(GAME_TYPE mode, int level, const std::string& script) {
    // One replay per object: the request pipe is closed after the first call, so a second call
    // returns none.
    if (request_ < 0) return std::nullopt;
    // The first line holds the numbers and the rest is the script, which may have newlines of its
    // own: mode value 1 and level 3 give "1 3", a newline, then the script. The child splits at
    // the first newline only.
    const std::string request = fmt::format("{} {}\n{}", static_cast<int>(mode), level, script);
    // A partial write counts as not sent. The close that follows gives the child its end of input
    // and has to come before the answer is read, or both processes would wait for each other.
    bool sent = ::write(request_, request.data(), request.size()) == static_cast<ssize_t>(request.size());
    ::close(request_);
    request_ = -1;
    const std::string answer = sent ? ReadToEnd(answer_) : std::string();
    Finish();
    // With exceptions off, an empty or broken answer parses to a discarded value, which is not an
    // object and so ends as no result.
    const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    PlayResult result;
    result.mode = mode;
    result.level = level;
    result.outcome = json.value("outcome", "none");
    // Taken only when numeric, because converting a null would throw; otherwise the field keeps
    // its default.
    if (json.contains("stars") && json["stars"].is_number()) result.stars = json["stars"].get<int>();
    if (json.contains("failType") && json["failType"].is_number()) result.failType = json["failType"].get<int>();
    result.bulletsLeft = json.value("bulletsLeft", 0);
    result.kills = json.value("kills", 0);
    result.hostages = json.value("hostages", 0);
    result.time = json.value("time", 0.0);
    result.frames = json.value("frames", 0);
    return result;
  }

 private:
  static std::string ReadToEnd(int fd) {
    std::string text;
    char buffer[4096];
    while (true) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      // A signal can interrupt the read without any data being lost, so it is tried again; 0 means
      // that the last write end was closed.
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return text;
  }

  // Runs in the child. Every failure comes back as an empty string, which the parent reads as no
  // result.
  static std::string Play(const GameBootstrap::Options& options, const std::string& where, const std::string& text) {
    int mode = 0;
    int level = 0;
    if (std::sscanf(where.c_str(), "%d %d", &mode, &level) != 2) return {};
    std::string error;
    std::optional<PlayScript> script = PlayScript::Parse(text, "solution", error);
    if (!script) return {};
    GameBootstrap game(options);
    if (!game.Start()) return {};
    std::optional<PlayResult> result = HeadlessPlay::Run(game, static_cast<GAME_TYPE>(mode), level, *script, error);
    return result ? result->ToJson() : std::string();
  }

  // Closing the request pipe wakes a child that was never asked to play, so it must happen before
  // waitpid, which would otherwise wait forever. Resetting the fields lets the destructor call
  // this again after Play.
  void Finish() {
    if (request_ >= 0) ::close(request_);
    request_ = -1;
    if (answer_ >= 0) ::close(answer_);
    answer_ = -1;
    if (pid_ > 0) {
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int request_ = -1;
  int answer_ = -1;
};

std::string Percent(double share) { return fmt::format("{:.1f}%", share * 100.0); }

}  // namespace

// Values outside the given ranges are refused while the command line is parsed, so a step of zero
// never reaches the solver.
void AddSolveOptions(CLI::App& app, SolveOptions& options) {
  app.add_option("--mode", options.mode, "classic|boom|rescue|survival|mission");
  app.add_option("--level", options.level, "Level number (1-based); the mission number in mission mode");
  app.add_option("--levels", options.levels, "Level file to solve instead of the packaged one");
  app.add_option("--jobs", options.jobs, "Worker processes (default: one per core)")->check(CLI::NonNegativeNumber);
  app.add_flag("--json", options.json, "Print the result as one JSON object");
  app.add_option("--step", options.aimStep, "Degrees between the headings of the first pass (default 0.25)")
      ->check(CLI::Range(0.01f, 45.0f));
  app.add_option("--throw-step", options.throwStep, "Metres between the floor points of BOOM throws (default 0.4)")
      ->check(CLI::Range(0.05f, 4.0f));
  app.add_option("--beam", options.beamWidth, "Shot prefixes kept for the next shot (default 8)")->check(CLI::Range(1, 256));
  app.add_option("--max-shots", options.maxShots, "Give up beyond this many shots (default: the level's bullets)")
      ->check(CLI::NonNegativeNumber);
}

int RunSolve(const SolveOptions& options, const CommonOptions& common) {
  // stdout holds only the result; the tries' own log lines would drown it.
  engine::Log::UseStderr();
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  std::optional<GAME_TYPE> mode = HeadlessPlay::ParseMode(options.mode);
  if (!mode) {
    engine::Log::Error("--mode {}: not one of classic, boom, rescue, survival, mission", options.mode);
    return 2;
  }
  // The search and the replay keep progress in memory: a solve never touches a save.
  (void)common;
  GameBootstrap::Options gameOptions;
  gameOptions.startup.levelFile = options.levels;
  // Must stay ahead of the search's GameBootstrap: the child starts with a copy of this process's
  // memory as it is at the fork.
  FreshReplay replay(gameOptions);

  SolverOptions solver;
  solver.mode = *mode;
  solver.level = options.level;
  // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one job.
  solver.jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  solver.aimStep = options.aimStep;
  solver.throwStep = options.throwStep;
  solver.beamWidth = options.beamWidth;
  solver.maxShots = options.maxShots;
  std::optional<SolverReport> report;
  std::string error;
  {
    // The block ends the search's game before the replay is asked for; only the report outlives
    // it.
    GameBootstrap game(gameOptions);
    if (!game.Start()) return 1;
    report = LevelSolver::Solve(game, solver, error);
  }
  if (!report) {
    engine::Log::Error("{} level {}: {}", options.mode, options.level, error);
    return 1;
  }
  // The proof: the script wins a fresh game as a headless play of it does.
  bool confirmed = !report->winnable;
  if (report->winnable) {
    std::optional<PlayResult> replayed = replay.Play(*mode, options.level, report->script);
    confirmed = replayed && replayed->outcome == "win";
    if (!confirmed) {
      engine::Log::Error("{} level {}: the script found (\"{}\") did not win when played again: {}", options.mode,
                         options.level, report->script, replayed ? replayed->ToJson() : std::string("no result"));
    } else if (replayed->stars) {
      // The replay's stars take the place of the search's figure, so the output shows what the
      // script really earned.
      report->stars = *replayed->stars;
    }
  }
  if (options.json) {
    nlohmann::ordered_json j;
    j["mode"] = options.mode;
    j["level"] = options.level;
    j["winnable"] = report->winnable && confirmed;
    j["shots"] = report->shots;
    j["stars"] = report->stars;
    j["script"] = report->script;
    // Rounded to four decimals: 0.01236 becomes 123.6, then 124, and prints as 0.0124.
    j["difficulty"] = std::round(report->difficulty() * 10000.0) / 10000.0;
    j["progress"] = std::round(report->progressShare() * 10000.0) / 10000.0;
    j["kills"] = report->kills;
    j["tries"] = report->tries;
    j["seconds"] = std::round(report->seconds * 1000.0) / 1000.0;
    j["jobs"] = solver.jobs;
    std::printf("%s\n", j.dump().c_str());
  } else {
    if (report->winnable) {
      std::printf("%s %d: won in %d shot%s, %d star%s\n", options.mode.c_str(), options.level, report->shots,
                  report->shots == 1 ? "" : "s", report->stars, report->stars == 1 ? "" : "s");
    } else {
      std::printf("%s %d: NOT winnable; the best attempt (%d shot%s) killed %d\n", options.mode.c_str(), options.level,
                  report->shots, report->shots == 1 ? "" : "s", report->kills);
    }
    std::printf("  script: %s\n", report->script.c_str());
    std::printf("  difficulty: %s of %d single shots from the start win, %s do something\n",
                Percent(report->difficulty()).c_str(), report->singleTries, Percent(report->progressShare()).c_str());
    std::printf("  %lld tries in %.2f s on %d jobs\n", static_cast<long long>(report->tries), report->seconds, solver.jobs);
  }
  std::fflush(stdout);
  return report->winnable && confirmed ? 0 : 1;
}

}  // namespace ricochet
