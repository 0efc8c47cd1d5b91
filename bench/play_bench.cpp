// The heaviest shipped level played headless with six bullets in flight: how many times
// faster than real time it plays (per CPU second and per wall second; goal 300), and heap
// allocations per frame once the level runs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "audio/sound_manager.h"
#include "config/data_reader.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "game/game_bootstrap.h"
#include "game/game_manager.h"
#include "shooting/bullet_ctl.h"
#include "shooting/player_ctl.h"

#include "allocation_counter.h"
#include "sim_speed.h"

namespace {

using ricochet::GAME_TYPE;

// The level with the most placed objects.
int HeaviestClassicLevel(const ricochet::GameManager& game) {
  int best = 1;
  size_t most = 0;
  for (const auto& [key, level] : game.levelDataDic()) {
    if (key / 1000 != static_cast<int>(GAME_TYPE::CLASSIC)) continue;
    const size_t count = level.enemyInfoList.size() + level.wallInfoList.size() + level.bombInfoList.size() +
                         level.glassInfoList.size() + level.solidBoxInfoList.size();
    if (count > most) {
      most = count;
      best = key % 1000;
    }
  }
  return best;
}

// Keeps six bullets flying from the shooter's muzzle in a fan of directions; the pool
// hands the oldest back when a seventh is asked for.
void KeepSixInFlight(ricochet::GameManager& game, int& fired) {
  int flying = 0;
  for (ricochet::BulletCtl* bullet : game.bulletPool().EnableObjList()) {
    if (bullet->gameObject()->activeSelf()) ++flying;
  }
  while (flying < 6) {
    ricochet::BulletCtl* bullet = game.GetBullet();
    if (bullet == nullptr) return;
    const float angle = -50.0f + 20.0f * static_cast<float>(fired % 6);
    const engine::Vector3 dir = engine::EulerToRotation({0.0f, angle, 0.0f}) * engine::vec3::forward;
    engine::Vector3 from = game.player()->transform()->position() + engine::Vector3(0.0f, 1.2f, 0.0f) + dir * 0.6f;
    if (game.player()->muzzlePos != nullptr) from = game.player()->muzzlePos->position();
    bullet->Shot(from, dir);
    ++fired;
    ++flying;
  }
}

void BM_PlayHeaviestLevelWithSixBullets(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::Resources::SetAssetRoot(RICOCHET_SOURCE_DIR "/assets");
  ricochet::DataReader::UseResourceTables();
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "ricochet-play-bench";
  std::filesystem::remove_all(dataDir);
  ricochet::GameBootstrap::Options options;
  options.startup.dataDir = dataDir;
  ricochet::GameBootstrap game(options);
  if (!game.Start()) {
    state.SkipWithError("the game scene did not start");
    return;
  }
  ricochet::GameManager& manager = *game.gameManager();
  const int level = HeaviestClassicLevel(manager);
  if (!game.EnterLevel(GAME_TYPE::CLASSIC, level) || manager.player() == nullptr) {
    state.SkipWithError("the level did not start");
    return;
  }
  // Arg 0 plays with sound effects off, to tell their share of the allocations.
  const bool soundEffects = state.range(0) != 0;
  int fired = 0;
  // Warm up: every pool and buffer reaches its running size.
  for (int i = 0; i < 240; ++i) {
    KeepSixInFlight(manager, fired);
    game.Frame();
  }
  ricochet::SoundManager::EnableSFX(soundEffects);
  int64_t frames = 0;
  const int64_t allocationsBefore = gAllocations.load();
  const bench_support::SimSpeed speed;
  int64_t firingAllocations = 0;
  for (auto _ : state) {
    const int64_t beforeFiring = gAllocations.load();
    KeepSixInFlight(manager, fired);
    firingAllocations += gAllocations.load() - beforeFiring;
    game.Frame();
    ++frames;
  }
  const int64_t allocations = gAllocations.load() - allocationsBefore;  // before the counters take any
  speed.Report(state, frames);
  state.counters["level"] = level;
  state.counters["allocationsPerFrame"] = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["bulletsFired"] = fired;
  // Impact effects are never handed back, so the group's record of them only grows.
  state.counters["effectRecords"] = static_cast<double>(manager.bulletEffectPool().EnableList().size());
  state.counters["firingAllocationsPerFrame"] =
      frames > 0 ? static_cast<double>(firingAllocations) / static_cast<double>(frames) : 0.0;
  ricochet::SoundManager::EnableSFX(true);
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_PlayHeaviestLevelWithSixBullets)->Arg(1)->Arg(0)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithLoadContext(argc, argv); }
