#pragma once
// How fast a benchmark plays the game: simulated game seconds per second of this
// thread's CPU time (what one core gives, whatever else the shared machine runs) and per
// wall-clock second, printed beside the goal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#include "game/game_bootstrap.h"

namespace bench_support {

// CPU seconds this thread has run.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The machine is shared: prints the load the figures were taken under beside them, and
// runs the benchmarks (BENCHMARK_MAIN with the load added to the context).
inline int RunWithLoadContext(int argc, char** argv) {
  if (std::ifstream loadavg("/proc/loadavg"); loadavg) {
    std::string load;
    std::getline(loadavg, load);
    benchmark::AddCustomContext("loadavg", load);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Headless play should run at least this many times faster than real time.
inline constexpr double kRealTimeGoal = 300.0;

class SimSpeed {
 public:
  SimSpeed() : wallStart_(std::chrono::steady_clock::now()), cpuStart_(ThreadSeconds()) {}

  // Sets the counters for `frames` frames played since construction.
  void Report(benchmark::State& state, int64_t frames) const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    const double cpu = ThreadSeconds() - cpuStart_;
    const double simulated = static_cast<double>(frames) * ricochet::GameBootstrap::kFrameSeconds;
    state.counters["x_real_time_cpu"] = cpu > 0.0 ? simulated / cpu : 0.0;
    state.counters["x_real_time_wall"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["goal_x_real_time"] = kRealTimeGoal;
  }

 private:
  std::chrono::steady_clock::time_point wallStart_;
  double cpuStart_;
};

}  // namespace bench_support
