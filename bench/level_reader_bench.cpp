// How fast the level reader turns a large level file (10,000 levels) into level records,
// next to how fast the same bytes can merely be read from memory. Goal: 300 MB/s; the
// counters print the figure beside it, with the machine's load. Freeing the records is
// not part of reading them, so each table is destroyed outside the timed part. One read
// before the timed ones counts the heap allocations per level and checks that the file
// reads without a single error line (every key is new, every record whole).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "allocation_counter.h"
#include "engine/core/log.h"
#include "level/level_data_reader.h"
#include "machine_load.h"

namespace {

// A level file of `count` levels of every mode, with the record kinds a real level uses.
std::string MakeLevelFile(int count) {
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * 700);
  for (int i = 0; i < count; ++i) {
    // Keys as the game numbers them (mode * 1000 + level, levels 1-999), each once: past
    // 3,996 levels the file goes on in another block of ten thousand.
    int mode = i % 4;
    int key = (i / 3996) * 10000 + mode * 1000 + (i % 3996) / 4 + 1;
    text += std::to_string(key) + "_" + std::to_string(i % 3);
    text += "@PShooterA;0_0_-400_0_0_0@MCameraA;0_950_-1050_4200_0_0";
    text += "@SGroundA;0_0_200_0_0_0_1400_100_1600";
    text += "@WallA;-650_100_200_0_0_0_40_200_1600@WallA;650_100_200_0_0_0_40_200_1600";
    text += "@WallA;" + std::to_string(i % 500 - 250) + "_100_350_0_4500_0_400_200_40";
    text += "@EnemyA;-300_0_700_0_18000_0_100_100_100_0@EnemyKeyA;300_0_700_0_18000_0_100_100_100_1";
    text += "@GlassA;0_0_450_0_0_0;2;100@BombA;0_50_800_0_0_0;300;1500;100;1@RBoxA;200_50_500_0_0_0;1000;2";
    text += "@AWallA;0_100_600_0_0_0;300_100_600_200_1_0_3";
    text += "@TButtonA;0_0_900_0_0_0_100_100_100#6;BombA;0_50_800_0_0_0;300;1500;100;1#14;HDuckA;0_0_200_0_0_0";
    text += "@DRopeA;0_500_0_0_0_0_100_100_100#8;RBoxA;0_200_0_0_0_0;1000;0";
    text += i % 2 == 0 ? "\n" : "\r\n";
  }
  return text;
}

const std::string& LevelFile() {
  static const std::string text = MakeLevelFile(10000);
  return text;
}

// Records in a table, of every kind (trigger and rope targets not counted).
std::size_t CountRecords(const ricochet::LevelTable& levels) {
  std::size_t records = 0;
  for (const auto& [key, l] : levels) {
    records += l.enemyInfoList.size() + l.wallInfoList.size() + l.surroundingsInfoList.size() + l.bombInfoList.size() +
               l.glassInfoList.size() + l.solidBoxInfoList.size() + l.moveItemInfoList.size() + l.triggerInfoList.size() +
               l.jointInfoList.size() + l.beltInfoList.size() + l.ropeInfoList.size() + l.trolleyInfoList.size() +
               l.toyInfoList.size() + (l.playerInfo ? 1 : 0) + (l.cameraInfo ? 1 : 0);
  }
  return records;
}

void BM_ParseLevelFile(benchmark::State& state) {
  const std::string& text = LevelFile();
  double allocationsPerLevel = 0.0;
  double recordsPerLevel = 0.0;
  int errorLines = 0;
  {
    engine::LogCapture log;
    const int64_t before = gAllocations.load();
    ricochet::LevelTable levels = ricochet::LevelDataReader::ParseLevelData(text, "bench");
    allocationsPerLevel = static_cast<double>(gAllocations.load() - before) / static_cast<double>(levels.size());
    recordsPerLevel = static_cast<double>(CountRecords(levels)) / static_cast<double>(levels.size());
    errorLines = log.Count(engine::LogLevel::Error);
  }
  std::size_t levelsRead = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ricochet::LevelTable levels = ricochet::LevelDataReader::ParseLevelData(text, "bench");
    benchmark::DoNotOptimize(levels);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    levelsRead = levels.size();
    state.PauseTiming();
    levels.clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  // Every generated level is read: none is refused as a repeat or as damaged.
  state.counters["levels"] = static_cast<double>(levelsRead);
  state.counters["MB_per_s"] = seconds > 0.0 ? static_cast<double>(state.iterations()) * text.size() / seconds / 1e6 : 0.0;
  state.counters["goal_MB_per_s"] = 300;
  state.counters["records_per_level"] = recordsPerLevel;
  state.counters["allocs_per_level"] = allocationsPerLevel;
  state.counters["error_lines"] = errorLines;
  state.counters["load_1min"] = LoadAverageOneMinute();
}
BENCHMARK(BM_ParseLevelFile)->Unit(benchmark::kMillisecond);

// Reading the bytes only: one pass that looks at every byte (line breaks counted).
void BM_ScanLevelFileBytes(benchmark::State& state) {
  const std::string& text = LevelFile();
  for (auto _ : state) {
    auto lines = std::count(text.begin(), text.end(), '\n');
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ScanLevelFileBytes)->Unit(benchmark::kMillisecond);

// Copying the bytes, as loading the resource into memory does.
void BM_CopyLevelFileBytes(benchmark::State& state) {
  const std::string& text = LevelFile();
  std::string copy(text.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), text.data(), text.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CopyLevelFileBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
