// Handing out and taking back pooled objects during play: no allocation and a cost far
// below a frame, for bullets (forced reuse) and impact effects (per material).
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "util/simple_pool.h"
#include "util/simple_pool_group.h"

namespace {

// Times three patterns of pool use: get and recycle in turn, repeated gets with nothing given
// back, and get and recycle under a rotating key. The factories hand out pointers into a local
// array, so they allocate nothing themselves.
struct Item {
  int id;
};

void BM_PoolGetRecycle(benchmark::State& state) {
  std::array<Item, 64> storage{};
  int made = 0;
  ricochet::SimplePool<Item*> pool;
  // The modulo keeps the index in range however often the factory runs: a 65th call would return
  // slot 0 again.
  pool.Reset([&](const std::string&, Item*) { return &storage[static_cast<size_t>(made++ % 64)]; }, nullptr, 20);
  const std::string name = "Item/Bullet";
  for (auto _ : state) {
    Item* item = pool.Get(true, name);
    pool.Recycle(item);
  }
}
BENCHMARK(BM_PoolGetRecycle);

void BM_PoolForcedReuseAtCapacity(benchmark::State& state) {
  std::array<Item, 64> storage{};
  int made = 0;
  ricochet::SimplePool<Item*> pool;
  pool.Reset([&](const std::string&, Item*) { return &storage[static_cast<size_t>(made++ % 64)]; }, nullptr, 20);
  const std::string name = "Effect/Spark";
  // Takes as many items as the 20 given to Reset and recycles none before timing starts.
  for (int i = 0; i < 20; ++i) pool.Get(true, name);
  for (auto _ : state) benchmark::DoNotOptimize(pool.Get(true, name));
}
BENCHMARK(BM_PoolForcedReuseAtCapacity);

void BM_GroupGetRecycleByMaterial(benchmark::State& state) {
  std::array<Item, 256> storage{};
  int made = 0;
  ricochet::SimplePoolGroup<int, Item*> group;
  group.Reset([&](const int&, Item*) { return &storage[static_cast<size_t>(made++ % 256)]; }, nullptr, 20);
  int material = 0;
  for (auto _ : state) {
    Item* item = group.Get(material, true, material);
    group.Recycle(item, material);
    // Runs 0, 1, 2, 3, 0; stepping after Recycle keeps both calls on the same key.
    material = (material + 1) % 4;
  }
}
BENCHMARK(BM_GroupGetRecycleByMaterial);

}  // namespace

BENCHMARK_MAIN();
