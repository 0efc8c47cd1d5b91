// Frame cost of the engine core: objects that tick, tweens and delayed calls.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/tween.h"

using namespace engine;

namespace {

// The empty Update leaves only the engine's own work per ticking component in the measured frame.
class EmptyTick : public Component {
 public:
  void Update() override {}
};

void BM_FrameWithTickingObjects(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) GameObject::Create("Ticker")->AddComponent<EmptyTick>();
  // One frame runs before the timed loop, so work that only the first frame does for new objects
  // is not measured.
  engine.Frame(1.0f / 60.0f);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  // An item is one object ticked once, so the rate stays comparable if the count changes.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTickingObjects)->Arg(1000);

void BM_TweenUpdate(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<Transform*> targets;
  for (int i = 0; i < count; ++i) targets.push_back(GameObject::Create("T")->transform());
  // At 0.016 per update, a length of 1e6 takes about 62.5 million updates, so the tweens are still
  // running while they are timed; a short one would finish and leave little to measure.
  for (Transform* t : targets) Tweens::Move(t, {1, 2, 3}, 1e6f).SetEase(Ease::OutQuad);
  engine.tweens().Update(0.016f, 0.016f);
  for (auto _ : state) engine.tweens().Update(0.016f, 0.016f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdate)->Arg(1000);

void BM_DelayedCallsPending(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  int fired = 0;
  for (int i = 0; i < count; ++i) engine.delayedCalls().Schedule(1e6f + static_cast<float>(i), [&] { ++fired; });
  double now = 0.0;
  for (auto _ : state) {
    now += 0.016;
    engine.delayedCalls().Run(now);  // nothing due: the cost of 1,000 waiting calls
  }
  benchmark::DoNotOptimize(fired);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DelayedCallsPending)->Arg(1000);

void BM_DelayedCallsScheduleAndFire(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  int fired = 0;
  double now = 0.0;
  for (auto _ : state) {
    // The clock is set before scheduling because the delays count from it. In the first round
    // calls made at 0 fall due at 0.01 and Run gets 0.02, so the whole batch fires and the next
    // round starts with none waiting.
    engine.delayedCalls().SetNow(now);
    for (int i = 0; i < count; ++i) engine.delayedCalls().Schedule(0.01f, [&] { ++fired; });
    now += 0.02;
    engine.delayedCalls().Run(now);
  }
  benchmark::DoNotOptimize(fired);
  // Each item covers both scheduling a call and firing it.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DelayedCallsScheduleAndFire)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
