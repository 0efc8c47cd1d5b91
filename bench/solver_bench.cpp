// The level solver's speed. For each shipped level (missions aside): one-shot tries from
// the level's start over the full circle (or the floor grid in BOOM), played by one
// worker, as simulated tries per second per core (CPU time of the worker and its tries;
// goal: 1,000) and per wall second, the frames a try plays and what one frame costs, and
// what beginning the level again costs by itself. Then the whole search of one level on
// 15 jobs and on 2: by default Classic 96, the shipped level whose search plays the most
// tries (33,746: three shots), or `--solve MODE LEVEL`. `--quick` plays every fourth level
// only, `--only MODE LEVEL` that level only, `--mode MODE` that mode's levels only,
// `--no-solve` skips the searches, `--restarts N` times the level's restart N times (50).
// The machine's load (/proc/loadavg) is printed before and after.
//
// `--check-cuts [--jobs J]` measures nothing: it plays each of those tries twice, once
// stopped as the solver stops it and once played on to the end of its window (the level
// begun again between them), and prints per level and in total the tries whose outcome,
// stars or kills differ, and beside them those whose props set going differ. Levels play
// in J forked processes at once (default 4). Exit status 1 when any try differs.
//
// `--fingerprint FILE` measures nothing either: it plays the same tries as the solver
// stops them and writes per level one hash of every try's result and, at each try's end,
// of every physics object's pose, velocities and activation and every game object's
// local pose and active flag, roots to leaves. Work meant to leave every result
// unchanged gives the same file before and after.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "config/data_reader.h"
#include <btBulletDynamicsCommon.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "game/game_bootstrap.h"
#include "game/headless_play.h"
#include "game/level_restart.h"
#include "game/level_solver.h"
#include "game/play_run.h"
#include "game/solver_try.h"
#include "game/try_workers.h"
#include "game/untouched_course.h"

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

// The bench's one-shot tries of a level: every whole degree, or a floor grid in BOOM.
std::vector<ricochet::SolverCandidate> BenchCandidates(GAME_TYPE mode) {
  std::vector<ricochet::SolverCandidate> candidates;
  if (mode == GAME_TYPE::BOOM) {
    for (float dz = -3.0f; dz <= 16.0f; dz += 0.8f) {
      for (float dx = -8.0f; dx <= 8.0f; dx += 0.8f) candidates.push_back({ricochet::SolverCandidate::Kind::Throw, 0, dx, dz});
    }
  } else {
    for (int i = 0; i < 360; ++i) candidates.push_back({ricochet::SolverCandidate::Kind::Shot, static_cast<float>(i), 0, 0});
  }
  return candidates;
}

// One worker plays `count` one-shot tries of the level's first pass.
LevelFigures MeasureLevel(GAME_TYPE mode, int level, int restarts) {
  LevelFigures figures;
  ricochet::GameBootstrap game(GameOptions());
  if (!game.Start()) return figures;
  ricochet::LevelRestart restart(game);
  std::string error;
  if (!restart.Begin(mode, level, error)) return figures;
  ricochet::TryBatch batch;
  batch.candidates = BenchCandidates(mode);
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
  const auto restartStart = Clock::now();
  for (int i = 0; i < restarts; ++i) {
    if (!restart.Restart(error)) return figures;
  }
  figures.restartMicros = std::chrono::duration<double, std::micro>(Clock::now() - restartStart).count() / restarts;
  return figures;
}

// What playing a level's tries both ways found.
struct CutCheck {
  bool played = false;
  int tries = 0;
  int differ = 0;         // outcome, stars or kills
  int changesDiffer = 0;  // only the props set going
  int64_t framesCut = 0;
  int64_t framesFull = 0;
  std::string examples;  // the first few tries that differ
};

std::string Describe(const ricochet::TryResult& result) {
  static constexpr const char* kOutcomes[] = {"undecided", "win", "fail", "level-passed", "skipped", "crashed", "prefix-ended"};
  return fmt::format("{} stars {} kills {} changes {} frame {}", kOutcomes[static_cast<int>(result.outcome)], result.stars,
                     result.kills, result.changes, result.frames);
}

CutCheck CheckLevelCuts(GAME_TYPE mode, int level) {
  CutCheck check;
  ricochet::GameBootstrap game(GameOptions());
  if (!game.Start()) return check;
  ricochet::LevelRestart restart(game);
  std::string error;
  if (!restart.Begin(mode, level, error)) return check;
  engine::AudioClip::KeepDecoded(true);
  check.played = true;
  bool begun = true;
  int examples = 0;
  ricochet::UntouchedCourse course;
  for (const ricochet::SolverCandidate& candidate : BenchCandidates(mode)) {
    if (!begun && !restart.Restart(error)) {
      check.played = false;
      return check;
    }
    begun = false;
    if (ricochet::CandidateAction(restart.manager(), candidate).empty()) {
      begun = true;
      continue;
    }
    const ricochet::TryResult cut =
        ricochet::RunTry(restart.run(), restart.manager(), candidate, 0.0f, ricochet::TryEnd::WhenUndecidable, &course);
    if (!restart.Restart(error)) {
      check.played = false;
      return check;
    }
    const ricochet::TryResult full =
        ricochet::RunTry(restart.run(), restart.manager(), candidate, 0.0f, ricochet::TryEnd::AtWindow);
    ++check.tries;
    check.framesCut += cut.frames;
    check.framesFull += full.frames;
    const bool differs = cut.outcome != full.outcome || cut.stars != full.stars || cut.kills != full.kills;
    if (differs) ++check.differ;
    if (!differs && cut.changes != full.changes) ++check.changesDiffer;
    if ((differs || cut.changes != full.changes) && examples++ < 5) {
      check.examples += fmt::format("    {}: stopped {} | window {}\n", cut.action, Describe(cut), Describe(full));
    }
  }
  return check;
}

// Checks the levels in `jobs` forked processes at once and prints them in order.
int CheckCuts(const std::vector<std::pair<GAME_TYPE, int>>& levels, size_t stride, int jobs) {
  struct Running {
    pid_t pid;
    int output;
    std::pair<GAME_TYPE, int> level;
  };
  std::printf("%-10s %5s %6s %7s %14s %11s %11s\n", "level", "", "tries", "differ", "changes differ", "frames cut",
              "frames full");
  std::fflush(stdout);
  std::vector<Running> running;
  size_t next = 0;
  int tries = 0, differ = 0, changesDiffer = 0, failed = 0;
  int64_t framesCut = 0, framesFull = 0;
  while (next < levels.size() || !running.empty()) {
    while (next < levels.size() && static_cast<int>(running.size()) < std::max(jobs, 1)) {
      const std::pair<GAME_TYPE, int> level = levels[next];
      next += stride;
      int fds[2];
      if (::pipe(fds) != 0) return 2;
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(fds[0]);
        const CutCheck check = CheckLevelCuts(level.first, level.second);
        const std::string text = fmt::format("{} {} {} {} {} {}\n{}", check.played ? 1 : 0, check.tries, check.differ,
                                             check.changesDiffer, check.framesCut, check.framesFull, check.examples);
        const ssize_t written = ::write(fds[1], text.data(), text.size());
        ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
      }
      ::close(fds[1]);
      running.push_back({pid, fds[0], level});
    }
    const Running oldest = running.front();
    running.erase(running.begin());
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(oldest.output, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    ::close(oldest.output);
    int status = 0;
    ::waitpid(oldest.pid, &status, 0);
    int played = 0, levelTries = 0, levelDiffer = 0, levelChanges = 0;
    long long levelCut = 0, levelFull = 0;
    int consumed = 0;
    const std::string name(ricochet::HeadlessPlay::ModeName(oldest.level.first));
    if (std::sscanf(text.c_str(), "%d %d %d %d %lld %lld%n", &played, &levelTries, &levelDiffer, &levelChanges, &levelCut,
                    &levelFull, &consumed) < 6 ||
        played == 0) {
      std::printf("%-10s %5d could not be played\n", name.c_str(), oldest.level.second);
      ++failed;
      continue;
    }
    std::printf("%-10s %5d %6d %7d %14d %11.1f %11.1f\n%s", name.c_str(), oldest.level.second, levelTries, levelDiffer,
                levelChanges, levelTries > 0 ? static_cast<double>(levelCut) / levelTries : 0.0,
                levelTries > 0 ? static_cast<double>(levelFull) / levelTries : 0.0,
                text.c_str() + std::min(text.size(), static_cast<size_t>(consumed) + 1));
    std::fflush(stdout);
    tries += levelTries;
    differ += levelDiffer;
    changesDiffer += levelChanges;
    framesCut += levelCut;
    framesFull += levelFull;
  }
  std::printf("all levels: %d tries, %d differ in outcome, stars or kills, %d more in props set going; %d levels not played\n",
              tries, differ, changesDiffer, failed);
  std::printf("frames per try: %.1f stopped, %.1f to the window\n", tries > 0 ? static_cast<double>(framesCut) / tries : 0.0,
              tries > 0 ? static_cast<double>(framesFull) / tries : 0.0);
  return differ > 0 || failed > 0 ? 1 : 0;
}

// FNV-1a over raw bytes: the fingerprint must change with any bit of any value.
class StateHash {
 public:
  template <typename T>
  void Add(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
  }
  // A Bullet vector's fourth float is padding that nothing sets: only x, y and z count.
  void AddVector(const btVector3& value) {
    Add(value.x());
    Add(value.y());
    Add(value.z());
  }
  void AddText(const char* text) {
    for (; *text != '\0'; ++text) Add(*text);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

void AddObjectTree(StateHash& hash, const engine::Transform* transform) {
  hash.Add(transform->gameObject()->activeSelf());
  hash.Add(transform->localPosition());
  hash.Add(transform->localRotation());
  hash.Add(transform->localScale());
  hash.Add(transform->childCount());
  for (const engine::Transform* child : transform->children()) AddObjectTree(hash, child);
}

void AddWorldState(StateHash& hash) {
  engine::Engine& engine = engine::Engine::Current();
  hash.Add(engine.world().roots().size());
  for (const engine::GameObject* root : engine.world().roots()) AddObjectTree(hash, root->transform());
  engine::PhysicsWorld* physics = engine.GetModule<engine::PhysicsWorld>();
  if (physics == nullptr) return;
  const btCollisionObjectArray& objects = physics->bulletWorld().getCollisionObjectArray();
  hash.Add(objects.size());
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* object = objects[i];
    const btTransform& pose = object->getWorldTransform();
    for (int row = 0; row < 3; ++row) hash.AddVector(pose.getBasis()[row]);
    hash.AddVector(pose.getOrigin());
    hash.Add(object->getActivationState());
    hash.Add(object->getCollisionFlags());
    if (const btRigidBody* body = btRigidBody::upcast(object)) {
      hash.AddVector(body->getLinearVelocity());
      hash.AddVector(body->getAngularVelocity());
    }
  }
}

// The fingerprint of one level's bench tries, or nothing when the level cannot be played.
std::optional<uint64_t> LevelFingerprint(GAME_TYPE mode, int level, int& tries) {
  ricochet::GameBootstrap game(GameOptions());
  if (!game.Start()) return std::nullopt;
  ricochet::LevelRestart restart(game);
  std::string error;
  if (!restart.Begin(mode, level, error)) return std::nullopt;
  StateHash hash;
  bool begun = true;
  ricochet::UntouchedCourse course;
  for (const ricochet::SolverCandidate& candidate : BenchCandidates(mode)) {
    if (!begun && !restart.Restart(error)) return std::nullopt;
    const ricochet::TryResult result =
        ricochet::RunTry(restart.run(), restart.manager(), candidate, 0.0f, ricochet::TryEnd::WhenUndecidable, &course);
    begun = result.outcome == ricochet::TryOutcome::Skipped;
    if (begun) continue;
    ++tries;
    hash.AddText(result.action);
    hash.Add(result.outcome);
    hash.Add(result.stars);
    hash.Add(result.kills);
    hash.Add(result.changes);
    hash.Add(result.bulletsLeft);
    hash.Add(result.levelsPassed);
    hash.Add(result.stoppedAt);
    hash.Add(result.frames);
    AddWorldState(hash);
  }
  return hash.value();
}

int WriteFingerprints(const std::vector<std::pair<GAME_TYPE, int>>& levels, size_t stride, const char* path) {
  FILE* out = std::fopen(path, "w");
  if (out == nullptr) {
    std::fprintf(stderr, "%s: cannot write\n", path);
    return 2;
  }
  int failed = 0;
  for (size_t i = 0; i < levels.size(); i += stride) {
    const auto [mode, level] = levels[i];
    const std::string name(ricochet::HeadlessPlay::ModeName(mode));
    int tries = 0;
    const std::optional<uint64_t> fingerprint = LevelFingerprint(mode, level, tries);
    if (!fingerprint) {
      std::fprintf(out, "%s %d could not be played\n", name.c_str(), level);
      ++failed;
    } else {
      std::fprintf(out, "%s %d %d %016llx\n", name.c_str(), level, tries, static_cast<unsigned long long>(*fingerprint));
    }
    std::fflush(out);
  }
  std::fclose(out);
  std::printf("fingerprints of %zu levels written to %s; %d could not be played\n", (levels.size() + stride - 1) / stride,
              path, failed);
  return failed > 0 ? 1 : 0;
}

std::optional<ricochet::SolverReport> Solve(GAME_TYPE mode, int level, int jobs) {
  ricochet::GameBootstrap game(GameOptions());
  if (!game.Start()) return std::nullopt;
  ricochet::SolverOptions options;
  options.mode = mode;
  options.level = level;
  options.jobs = jobs;
  std::string error;
  return ricochet::LevelSolver::Solve(game, options, error);
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  bool solve = true;
  bool checkCuts = false;
  const char* fingerprintPath = nullptr;
  int jobs = 4;
  std::optional<GAME_TYPE> onlyMode;
  GAME_TYPE solveMode = GAME_TYPE::CLASSIC;
  int solveLevel = 96;
  int restarts = 50;
  std::optional<std::pair<GAME_TYPE, int>> only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      quick = true;
    } else if (std::strcmp(argv[i], "--no-solve") == 0) {
      solve = false;
    } else if (std::strcmp(argv[i], "--check-cuts") == 0) {
      checkCuts = true;
    } else if (std::strcmp(argv[i], "--fingerprint") == 0 && i + 1 < argc) {
      fingerprintPath = argv[++i];
    } else if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) {
      jobs = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--mode") == 0 && i + 1 < argc) {
      onlyMode = ricochet::HeadlessPlay::ParseMode(argv[++i]);
      if (!onlyMode) {
        std::fprintf(stderr, "--mode %s: not a mode\n", argv[i]);
        return 2;
      }
    } else if (std::strcmp(argv[i], "--restarts") == 0 && i + 1 < argc) {
      restarts = std::max(1, std::atoi(argv[++i]));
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
      if ((!only || *only == level) && (!onlyMode || *onlyMode == level.first)) levels.push_back(level);
    }
  }
  if (checkCuts) return CheckCuts(levels, quick ? 4 : 1, jobs);
  if (fingerprintPath != nullptr) return WriteFingerprints(levels, quick ? 4 : 1, fingerprintPath);
  std::printf("load before: %s\n", LoadAverage().c_str());
  std::printf("%-10s %5s %6s %12s %12s %11s %9s %11s\n", "level", "", "tries", "tries/s/core", "tries/s wall", "frames/try",
              "us/frame", "restart us");
  int total = 0;
  double totalCpu = 0.0;
  for (size_t i = 0; i < levels.size(); i += quick ? 4 : 1) {
    const auto [mode, level] = levels[i];
    const LevelFigures f = MeasureLevel(mode, level, restarts);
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
  for (int jobs : {15, 2}) {
    const std::optional<ricochet::SolverReport> report = Solve(solveMode, solveLevel, jobs);
    if (!report) {
      std::printf("solving %s %d on %d jobs failed\n", std::string(ricochet::HeadlessPlay::ModeName(solveMode)).c_str(),
                  solveLevel, jobs);
      continue;
    }
    std::printf("solving %s %d on %2d jobs: %.2f s, %lld tries, %s in %d shots; after a prefix %lld batches forked, %lld "
                "replayed; winning tries played again in a fresh process: %d, of which did not win there: %d (load %s)\n",
                std::string(ricochet::HeadlessPlay::ModeName(solveMode)).c_str(), solveLevel, jobs, report->seconds,
                static_cast<long long>(report->tries), report->winnable ? "won" : "not won", report->shots,
                static_cast<long long>(report->prefixBatchesForked), static_cast<long long>(report->prefixBatchesReplayed),
                report->replays, report->replaysLost, LoadAverage().c_str());
    std::fflush(stdout);
  }
  std::printf("load after the searches: %s\n", LoadAverage().c_str());
  return 0;
}
