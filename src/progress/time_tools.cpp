/*
 * Turns a clock reading into local seconds and caches it per frame, so code that asks several
 * times in one frame sees a single time. The clock and the frame counter are replaceable
 * functions; when one is empty, the system clock or an uncached read takes its place.
 */
#include "progress/time_tools.h"

#include <chrono>
#include <ctime>

namespace ricochet {
namespace {

int64_t SystemLocalTicks() {
  const int64_t unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return TimeTools::LocalTicksFromUnix(unixSeconds);
}

TimeTools::WallClock& Clock() {
  static TimeTools::WallClock clock;
  return clock;
}

TimeTools::FrameCounter& Frames() {
  static TimeTools::FrameCounter counter;
  return counter;
}

}  // namespace

int64_t TimeTools::curTimeTick = 0;
int TimeTools::lastGetTickFrame = -1;

int64_t TimeTools::LocalTicksFromUnix(int64_t unixSeconds) {
  std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&time, &local);
  // The offset includes daylight saving. Unix time 0 at one hour east of UTC gives 0 + 3600 +
  // 62135596800 = 62135600400, which is day 719162.
  return unixSeconds + local.tm_gmtoff + kUnixEpochSeconds;
}

int64_t TimeTools::GetCurSystemTimeTicks() {
  const int frame = Frames() ? Frames()() : -1;
  // A frame of -1, as without a counter, fails the first test and so bypasses the cache.
  if (frame >= 0 && frame == lastGetTickFrame) return curTimeTick;
  curTimeTick = Clock() ? Clock()() : SystemLocalTicks();
  lastGetTickFrame = frame;
  return curTimeTick;
}

int TimeTools::GetCurDay() { return static_cast<int>(GetCurSystemTimeTicks() / DAY); }

void TimeTools::SetWallClock(WallClock clock) {
  Clock() = std::move(clock);
  // Forgets the cached frame, or a call later in the same frame would still return the old clock's
  // value.
  lastGetTickFrame = -1;
}

void TimeTools::SetFrameCounter(FrameCounter counter) {
  Frames() = std::move(counter);
  lastGetTickFrame = -1;
}

void TimeTools::ResetSources() {
  SetWallClock(nullptr);
  SetFrameCounter(nullptr);
}

}  // namespace ricochet
