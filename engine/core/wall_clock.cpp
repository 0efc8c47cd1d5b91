/*
 * Reads the time from the machine, or from a counter set by hand, and shifts it to local seconds
 * counted from year 1.
 */
#include "engine/core/wall_clock.h"

#include <ctime>

namespace engine {

int64_t SystemWallClock::UnixSeconds() const { return static_cast<int64_t>(std::time(nullptr)); }

int64_t SystemWallClock::LocalSecondsSinceYear1() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff already includes daylight saving for `now`.
  return static_cast<int64_t>(now) + local.tm_gmtoff + kYear1ToUnixEpochSeconds;
}

int64_t ManualWallClock::LocalSecondsSinceYear1() const { return unixSeconds_ + offset_ + kYear1ToUnixEpochSeconds; }

}  // namespace engine
