// Levels of moving props and of the thrower played headless: how many times faster than
// real time they play (per CPU second and per wall second; goal 300), and heap
// allocations per frame once the level runs (goal: none).
//   BM_PropsLevel/N      classic level N with its props moving (the shield, the belt …)
//   BM_BoomSixInFlight   a BOOM level with six projectiles always in the air
//   BM_BoomThrowsLand    a BOOM level with a throw every half second that lands and blows up
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <vector>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "config/data_reader.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "game/game_bootstrap.h"
#include "game/game_manager.h"
#include "objects/trigger_root.h"
#include "shooting/moonie_ctl.h"
#include "shooting/player_boom_ctl.h"

#include "allocation_counter.h"
#include "sim_speed.h"

namespace {

using ricochet::GAME_TYPE;

struct BenchGame {
  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "ricochet-props-bench";
  std::unique_ptr<ricochet::GameBootstrap> game;

  bool Start() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
    ricochet::DataReader::UseResourceTables();
    std::filesystem::remove_all(dataDir);
    ricochet::GameBootstrap::Options options;
    options.startup.dataDir = dataDir;
    game = std::make_unique<ricochet::GameBootstrap>(options);
    return game->Start();
  }
  ~BenchGame() {
    game.reset();
    std::filesystem::remove_all(dataDir);
  }
};

// Measures the frames of the benchmark loop; `each` runs before every frame.
template <typename Each>
void MeasureFrames(benchmark::State& state, ricochet::GameBootstrap& game, Each each) {
  int64_t frames = 0;
  const int64_t allocationsBefore = gAllocations.load();
  const bench_support::SimSpeed speed;
  for (auto _ : state) {
    each();
    game.Frame();
    ++frames;
  }
  const int64_t allocations = gAllocations.load() - allocationsBefore;  // before the counters take any
  speed.Report(state, frames);
  state.counters["allocationsPerFrame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

void BM_PropsLevel(benchmark::State& state) {
  BenchGame bench;
  if (!bench.Start()) {
    state.SkipWithError("the game scene did not start");
    return;
  }
  ricochet::GameBootstrap& game = *bench.game;
  ricochet::GameManager& manager = *game.gameManager();
  if (!game.EnterLevel(GAME_TYPE::CLASSIC, static_cast<int>(state.range(0)))) {
    state.SkipWithError("the level did not start");
    return;
  }
  // Set everything going, then let pools and buffers reach their running size.
  for (ricochet::TriggerRoot* trigger : manager.triggerPool().EnableList()) trigger->EnableTrigger();
  for (int i = 0; i < 240; ++i) game.Frame();
  MeasureFrames(state, game, [] {});
}
BENCHMARK(BM_PropsLevel)->Arg(11)->Arg(14)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_BoomSixInFlight(benchmark::State& state) {
  BenchGame bench;
  if (!bench.Start()) {
    state.SkipWithError("the game scene did not start");
    return;
  }
  ricochet::GameBootstrap& game = *bench.game;
  ricochet::GameManager& manager = *game.gameManager();
  if (!game.EnterLevel(GAME_TYPE::BOOM, 7) || manager.playerBoom() == nullptr) {
    state.SkipWithError("the level did not start");
    return;
  }
  // A throw every 20 frames from the thrower's muzzle, high and long so that each flies
  // its whole fuse: the pool of six hands out its oldest again.
  int frame = 0;
  int thrown = 0;
  auto throwNow = [&] {
    if (frame++ % 20 != 0) return;
    if (ricochet::MoonieCtl* moonie = manager.GetMoonie()) {
      const float side = static_cast<float>(thrown++ % 5) - 2.0f;
      moonie->Shot(manager.playerBoom()->muzzlePos->position(), {side, 14.0f, 4.0f});
    }
  };
  for (int i = 0; i < 240; ++i) {
    throwNow();
    game.Frame();
  }
  MeasureFrames(state, game, throwNow);
  state.counters["thrown"] = thrown;
}
BENCHMARK(BM_BoomSixInFlight)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_BoomThrowsLand(benchmark::State& state) {
  BenchGame bench;
  if (!bench.Start()) {
    state.SkipWithError("the game scene did not start");
    return;
  }
  ricochet::GameBootstrap& game = *bench.game;
  ricochet::GameManager& manager = *game.gameManager();
  if (!game.EnterLevel(GAME_TYPE::BOOM, 7) || manager.playerBoom() == nullptr) {
    state.SkipWithError("the level did not start");
    return;
  }
  // A short lob every 30 frames onto the floor ahead, fanned out: each lands within a
  // second and its blast throws the level's props about.
  int frame = 0;
  int thrown = 0;
  int exploded = 0;
  std::vector<const ricochet::MoonieCtl*> seen;
  auto throwNow = [&] {
    for (const ricochet::MoonieCtl* moonie : manager.mooniePool().EnableObjList()) {
      const bool counted = std::find(seen.begin(), seen.end(), moonie) != seen.end();
      if (moonie->isExploded && !counted) {
        seen.push_back(moonie);
        ++exploded;
      } else if (!moonie->isExploded && counted) {
        std::erase(seen, moonie);
      }
    }
    if (frame++ % 30 != 0) return;
    if (ricochet::MoonieCtl* moonie = manager.GetMoonie()) {
      const float side = static_cast<float>(thrown++ % 5) - 2.0f;
      moonie->Shot(manager.playerBoom()->muzzlePos->position(), {side, 5.0f, 5.0f});
    }
  };
  seen.reserve(16);
  for (int i = 0; i < 240; ++i) {
    throwNow();
    game.Frame();
  }
  exploded = 0;
  MeasureFrames(state, game, throwNow);
  state.counters["thrown"] = thrown;
  state.counters["exploded"] = exploded;
}
BENCHMARK(BM_BoomThrowsLand)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
int main(int argc, char** argv) { return bench_support::RunWithLoadContext(argc, argv); }
