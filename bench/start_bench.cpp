// How long the game takes from the moment it is launched to the first picture in its
// window, and where that time goes. Each run launches the real program
// (`ricochet play --frames 1 --start-report`) in the window the tests use (SDL's offscreen
// driver on llvmpipe, the dummy audio driver), notes the monotonic clock just before the
// launch, and reads the marks the program prints at its first shown frame: each step's
// share is the time from the mark before it. Runs come in two kinds: cold, with an empty
// shader cache each time (the first start after installing), and warm, with the driver's
// on-disk shader cache filled by an earlier start (what a player sees every other day).
// The save folder is made by a first, unmeasured run, so every measured run is a returning
// player's start.
//
//   start_bench [--runs N] [--program PATH] [--kind cold|warm|both] [-- extra play options]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/start_timeline.h"

extern char** environ;

namespace {

constexpr double kGoalMs = 250.0;

struct RunResult {
  std::vector<std::pair<std::string, double>> steps;  // step, ms since the mark before
  double totalMs = 0.0;                                // launch to the first frame shown
  int framesDrawn = 0;
  int objectsAtFirstCode = 0;
  int objectsAtFirstPresent = 0;
};

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// Runs the program with `env` added to ours; its stderr comes back, and its exit code.
std::optional<std::string> Launch(const std::vector<std::string>& args, const std::vector<std::string>& env, int64_t& launchedNs,
                                  int& exitCode) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<std::string> envText;
  for (char** e = environ; *e != nullptr; ++e) envText.emplace_back(*e);
  for (const std::string& extra : env) {
    const std::string key = extra.substr(0, extra.find('=') + 1);
    std::erase_if(envText, [&key](const std::string& e) { return e.starts_with(key); });
    envText.push_back(extra);
  }
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = 0;
  launchedNs = engine::StartTimeline::NowNs();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return std::nullopt;
  }
  std::string err;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  return err;
}

std::optional<RunResult> RunOnce(const std::vector<std::string>& args, const std::vector<std::string>& env, std::string& why) {
  int64_t launched = 0;
  int code = 0;
  std::optional<std::string> err = Launch(args, env, launched, code);
  if (!err) {
    why = "cannot launch " + args[0];
    return std::nullopt;
  }
  static constexpr std::string_view kPrefix = "start-report ";
  const size_t at = err->find(kPrefix);
  if (code != 0 || at == std::string::npos) {
    why = "the game ended with " + std::to_string(code) + " and no start report:\n" + *err;
    return std::nullopt;
  }
  const size_t end = err->find('\n', at);
  const nlohmann::json report = nlohmann::json::parse(err->substr(at + kPrefix.size(), end - at - kPrefix.size()));
  RunResult run;
  int64_t previous = launched;
  for (const auto& mark : report["marks"]) {
    const int64_t ns = mark["ns"].get<int64_t>();
    run.steps.emplace_back(mark["step"].get<std::string>(), static_cast<double>(ns - previous) / 1e6);
    previous = ns;
    if (mark["step"] == engine::StartTimeline::kFirstPresent) run.totalMs = static_cast<double>(ns - launched) / 1e6;
  }
  run.framesDrawn = report["framesDrawnBeforeFirstPresent"].get<int>();
  run.objectsAtFirstCode = report["objectsAtFirstCode"].get<int>();
  run.objectsAtFirstPresent = report["objectsAtFirstPresent"].get<int>();
  return run;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Series {
  std::string name;
  std::vector<RunResult> runs;
};

void Print(const std::vector<Series>& series) {
  // Steps in the order the first run met them; a step a run lacks counts as 0 there.
  std::vector<std::string> order;
  for (const Series& s : series)
    for (const RunResult& run : s.runs)
      for (const auto& [step, ms] : run.steps)
        if (std::find(order.begin(), order.end(), step) == order.end()) order.push_back(step);
  std::printf("%-30s", "step (ms since the step before)");
  for (const Series& s : series) std::printf(" %14s", s.name.c_str());
  std::printf("\n");
  for (const std::string& step : order) {
    std::printf("%-30s", step == engine::StartTimeline::kFirstCode ? "libraries (launch..first code)" : step.c_str());
    for (const Series& s : series) {
      std::vector<double> values;
      for (const RunResult& run : s.runs) {
        double ms = 0.0;
        for (const auto& [name, value] : run.steps)
          if (name == step) ms = value;
        values.push_back(ms);
      }
      std::printf(" %14.1f", Median(values));
    }
    std::printf("\n");
  }
  std::printf("%-30s", "launch to first frame, median");
  for (const Series& s : series) {
    std::vector<double> totals;
    for (const RunResult& run : s.runs) totals.push_back(run.totalMs);
    std::printf(" %14.1f", Median(totals));
  }
  std::printf("   goal <= %.0f ms\n%-30s", kGoalMs, "  min .. max");
  for (const Series& s : series) {
    double low = 1e18, high = 0.0;
    for (const RunResult& run : s.runs) low = std::min(low, run.totalMs), high = std::max(high, run.totalMs);
    std::printf(" %6.0f .. %5.0f", low, high);
  }
  std::printf("\n");
  for (const Series& s : series) {
    if (s.runs.empty()) continue;
    const RunResult& last = s.runs.back();
    int mostDrawn = 0;
    for (const RunResult& run : s.runs) mostDrawn = std::max(mostDrawn, run.framesDrawn);
    std::printf("%s: frames drawn by the first one shown: %d (most in a run: %d); loaded objects at our first code %d, "
                "at the first frame %d\n",
                s.name.c_str(), last.framesDrawn, mostDrawn, last.objectsAtFirstCode, last.objectsAtFirstPresent);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Launch to first frame of the game's window, cold and warm"};
  int runs = 9;
  std::string program;
  std::string kind = "both";
  std::vector<std::string> extra;
  app.add_option("--runs", runs, "Measured runs of each kind")->check(CLI::Range(1, 200));
  app.add_option("--program", program, "The game's program (default: ricochet next to this one)");
  app.add_option("--kind", kind, "cold, warm or both")->check(CLI::IsMember({"cold", "warm", "both"}));
  app.add_option("extra", extra, "More play options after --, e.g. -- --mode classic --level 10");
  CLI11_PARSE(app, argc, argv);
  if (program.empty()) program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ricochet").string();

  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / ("ricochet-start-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  std::vector<std::string> args = {program, "play", "--frames", "1", "--start-report", "--data-dir", (scratch / "save").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  // The window the tests use; a caller's own settings of these win.
  std::vector<std::string> baseEnv;
  for (const char* setting : {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LIBGL_ALWAYS_SOFTWARE=1"}) {
    const std::string key(setting, std::string_view(setting).find('='));
    if (std::getenv(key.c_str()) == nullptr) baseEnv.emplace_back(setting);
  }

  const std::string loadBefore = LoadAverage();
  std::string why;
  std::vector<std::string> warmEnv = baseEnv;
  warmEnv.push_back("MESA_SHADER_CACHE_DIR=" + (scratch / "shaders-warm").string());
  // Makes the save folder and fills the warm shader cache.
  if (!RunOnce(args, warmEnv, why)) {
    std::fprintf(stderr, "start_bench: %s\n", why.c_str());
    return 1;
  }
  std::vector<Series> series;
  if (kind != "warm") series.push_back({"cold", {}});
  if (kind != "cold") series.push_back({"warm", {}});
  // Cold and warm runs take turns, so a change in the machine's load touches both.
  for (int i = 0; i < runs; ++i) {
    for (Series& s : series) {
      std::vector<std::string> env = baseEnv;
      const std::filesystem::path cache = s.name == "cold" ? scratch / ("shaders-cold-" + std::to_string(i)) : scratch / "shaders-warm";
      env.push_back("MESA_SHADER_CACHE_DIR=" + cache.string());
      std::optional<RunResult> run = RunOnce(args, env, why);
      if (!run) {
        std::fprintf(stderr, "start_bench: %s\n", why.c_str());
        return 1;
      }
      s.runs.push_back(std::move(*run));
    }
  }
  std::printf("ricochet play%s: launch to the first frame shown, %d runs of each kind; load before %s, after %s\n",
              extra.empty() ? " (the menus)" : "", runs, loadBefore.c_str(), LoadAverage().c_str());
  Print(series);
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return 0;
}
