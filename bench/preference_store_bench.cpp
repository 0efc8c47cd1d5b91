// What a write-through store costs: every gold change writes up to five keys at once
// (gold and the daily counters), so a write must stay well below a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/preference_store.h"

namespace {

// The process id keeps two runs at the same time apart, and the name keeps the benchmarks of one
// run apart. Leftovers under the same path are removed first; the directory itself is not created
// here, only its path returned.
std::filesystem::path FreshDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string("ricochet-bench-") + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

void BM_SetIntOnDisk(benchmark::State& state) {
  auto dir = FreshDir("set");
  {
    // The inner block destroys the store before its directory is removed below.
    auto store = engine::PreferenceStore::Open(dir);
    int value = 0;
    // The value changes on every pass, so no write repeats what is already stored.
    for (auto _ : state) store->SetInt("Gold", ++value);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetIntOnDisk);

void BM_GetIntOnDisk(benchmark::State& state) {
  auto dir = FreshDir("get");
  {
    auto store = engine::PreferenceStore::Open(dir);
    store->SetInt("Gold", 5);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Gold"));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GetIntOnDisk);

void BM_HasKeyOfManyMarkers(benchmark::State& state) {
  auto dir = FreshDir("markers");
  {
    auto store = engine::PreferenceStore::Open(dir);
    // Keys run from 0 to 1999 and the lookup asks for the last one written, so it always finds a
    // key among 2,000.
    for (int i = 0; i < 2000; ++i) store->SetInt("Level_Start - level - " + std::to_string(i), 0);
    for (auto _ : state) benchmark::DoNotOptimize(store->HasKey("Level_Start - level - 1999"));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HasKeyOfManyMarkers);

void BM_SaveAfterOneWrite(benchmark::State& state) {
  auto dir = FreshDir("save");
  {
    auto store = engine::PreferenceStore::Open(dir);
    int value = 0;
    for (auto _ : state) {
      // A fresh write before each Save gives it a change to deal with; the time therefore includes
      // one SetInt, which BM_SetIntOnDisk measures alone.
      store->SetInt("Gold", ++value);
      store->Save();
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveAfterOneWrite);

}  // namespace

BENCHMARK_MAIN();
