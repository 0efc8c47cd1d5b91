// The level solver's speed. For each shipped level (missions aside): one-shot tries from
// the level's start over the full circle (or the floor grid in BOOM), played by one
// worker, as simulated tries per second per core (CPU time of the worker and its tries;
// goal: 1,000) and per wall second, the frames a try plays and what one frame costs, and
// what beginning the level again costs by itself. Then the whole search of one level on
// 15 jobs and on 2: by default Boom 2, the shipped level whose search plays the most
// tries (docs/LEVELS.md), or `--solve MODE LEVEL`. `--quick` plays every fourth level
// only, `--only MODE LEVEL` that level only, `--no-solve` skips the searches. The machine's load (/proc/loadavg) is printed before and after.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "config/data_reader.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/game_bootstrap.h"
#include "game/headless_play.h"
#include "game/level_restart.h"
#include "game/level_solver.h"
#include "game/play_run.h"
#include "game/try_workers.h"

namespace {

using ricochet::GAME_TYPE;
using Clock = std::chrono::steady_clock;

double ChildCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec * 1e-6;
}

ricochet::GameBootstrap::Options GameOptions() { return {}; }

struct LevelFigures {
  int tries = 0;
  int64_t frames = 0;
  double cpu = 0.0;
  double wall = 0.0;
  double restartMicros = 0.0;
};

std::string LoadAverage() {
  std::string text;
  if (FILE* file = std::fopen("/proc/loadavg", "r")) {
    char line[128] = {};
    if (std::fgets(line, sizeof line, file) != nullptr) text = line;
    std::fclose(file);
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// One worker plays `count` one-shot tries of the level's first pass.
LevelFigures MeasureLevel(GAME_TYPE mode, int level) {
  LevelFigures figures;
  ricochet::GameBootstrap game(GameOptions());
  if (!game.Start()) return figures;
  ricochet::LevelRestart restart(game);
  std::string error;
  if (!restart.Begin(mode, level, error)) return figures;
  ricochet::TryBatch batch;
  if (mode == GAME_TYPE::BOOM) {
    for (float dz = -3.0f; dz <= 16.0f; dz += 0.8f) {
      for (float dx = -8.0f; dx <= 8.0f; dx += 0.8f) batch.candidates.push_back({ricochet::SolverCandidate::Kind::Throw, 0, dx, dz});
    }
  } else {
    for (int i = 0; i < 360; ++i) batch.candidates.push_back({ricochet::SolverCandidate::Kind::Shot, static_cast<float>(i), 0, 0});
  }
  const double cpuBefore = ChildCpuSeconds();
  const auto start = Clock::now();
  {
    ricochet::TryWorkers workers(restart, 1);
    for (const ricochet::TryResult& result : workers.Run({batch})) {
      if (result.outcome != ricochet::TryOutcome::Skipped && result.outcome != ricochet::TryOutcome::Crashed) {
        figures.frames += result.frames;
      }
    }
    figures.tries = static_cast<int>(workers.triesPlayed());
  }
  figures.wall = std::chrono::duration<double>(Clock::now() - start).count();
  figures.cpu = ChildCpuSeconds() - cpuBefore;

  // Beginning the level again, alone: the overhead every try but the first pays.
  const int restarts = 50;
  const auto restartStart = Clock::now();
  for (int i = 0; i < restarts; ++i) {
    if (!restart.Restart(error)) return figures;
  }
  figures.restartMicros = std::chrono::duration<double, std::micro>(Clock::now() - restartStart).count() / restarts;
  return figures;
}

double SolveSeconds(GAME_TYPE mode, int level, int jobs, int64_t& tries, int& replays, int& replaysLost) {
  ricochet::GameBootstrap game(GameOptions());
  if (!game.Start()) return 0.0;
  ricochet::SolverOptions options;
  options.mode = mode;
  options.level = level;
  options.jobs = jobs;
  std::string error;
  std::optional<ricochet::SolverReport> report = ricochet::LevelSolver::Solve(game, options, error);
  if (!report) return 0.0;
  tries = report->tries;
  replays = report->replays;
  replaysLost = report->replaysLost;
  return report->seconds;
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  bool solve = true;
  GAME_TYPE solveMode = GAME_TYPE::BOOM;
  int solveLevel = 2;
  std::optional<std::pair<GAME_TYPE, int>> only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      quick = true;
    } else if (std::strcmp(argv[i], "--no-solve") == 0) {
      solve = false;
    } else if ((std::strcmp(argv[i], "--solve") == 0 || std::strcmp(argv[i], "--only") == 0) && i + 2 < argc) {
      std::optional<GAME_TYPE> mode = ricochet::HeadlessPlay::ParseMode(argv[i + 1]);
      if (!mode) {
        std::fprintf(stderr, "%s %s: not a mode\n", argv[i], argv[i + 1]);
        return 2;
      }
      if (std::strcmp(argv[i], "--only") == 0) {
        only = {*mode, std::atoi(argv[i + 2])};
      } else {
        solveMode = *mode;
        solveLevel = std::atoi(argv[i + 2]);
      }
      i += 2;
    }
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
  ricochet::DataReader::UseResourceTables();

  std::vector<std::pair<GAME_TYPE, int>> levels;
  {
    ricochet::GameBootstrap game(GameOptions());
    if (!game.Start()) return 1;
    for (const auto& [key, data] : game.gameManager()->levelDataDic()) {
      const std::pair<GAME_TYPE, int> level{static_cast<GAME_TYPE>(key / 1000), key % 1000};
      if (!only || *only == level) levels.push_back(level);
    }
  }
  std::printf("load before: %s\n", LoadAverage().c_str());
  std::printf("%-10s %5s %6s %12s %12s %11s %9s %11s\n", "level", "", "tries", "tries/s/core", "tries/s wall", "frames/try",
              "us/frame", "restart us");
  int total = 0;
  double totalCpu = 0.0;
  for (size_t i = 0; i < levels.size(); i += quick ? 4 : 1) {
    const auto [mode, level] = levels[i];
    const LevelFigures f = MeasureLevel(mode, level);
    std::printf("%-10s %5d %6d %12.0f %12.0f %11.1f %9.1f %11.0f\n", std::string(ricochet::HeadlessPlay::ModeName(mode)).c_str(),
                level, f.tries, f.cpu > 0 ? f.tries / f.cpu : 0.0, f.wall > 0 ? f.tries / f.wall : 0.0,
                f.tries > 0 ? static_cast<double>(f.frames) / f.tries : 0.0, f.frames > 0 ? f.cpu * 1e6 / f.frames : 0.0,
                f.restartMicros);
    std::fflush(stdout);
    total += f.tries;
    totalCpu += f.cpu;
  }
  std::printf("all levels: %d one-shot tries, %.0f tries per second per core (goal: 1000)\n", total,
              totalCpu > 0 ? total / totalCpu : 0.0);
  std::printf("load after the tries: %s\n", LoadAverage().c_str());

  if (!solve) return 0;
  int64_t triesOn15 = 0;
  int64_t triesOn2 = 0;
  int replays = 0, replaysLost = 0;
  const double on15 = SolveSeconds(solveMode, solveLevel, 15, triesOn15, replays, replaysLost);
  const double on2 = SolveSeconds(solveMode, solveLevel, 2, triesOn2, replays, replaysLost);
  std::printf("solving %s %d (%lld tries): %.2f s on 15 jobs, %.2f s on 2 jobs\n",
              std::string(ricochet::HeadlessPlay::ModeName(solveMode)).c_str(), solveLevel,
              static_cast<long long>(triesOn15), on15, on2);
  std::printf("winning tries played again in a fresh process: %d, of which did not win there: %d\n", replays, replaysLost);
  std::printf("load after the searches: %s\n", LoadAverage().c_str());
  return 0;
}
