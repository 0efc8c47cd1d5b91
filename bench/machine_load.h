#pragma once
// The machine's load average over the last minute, as /proc/loadavg reports it (0 where
// it cannot be read): benchmarks print it beside their figures, as a shared machine's
// load moves them.
#include <fstream>

inline double LoadAverageOneMinute() {
  std::ifstream in("/proc/loadavg");
  double oneMinute = 0.0;
  in >> oneMinute;
  return in ? oneMinute : 0.0;
}
