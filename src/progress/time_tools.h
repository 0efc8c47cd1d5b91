#pragma once
// The game's "now": whole seconds of local wall-clock time since 0001-01-01 00:00,
// read at most once per frame, and the day number derived from it (daily bonus,
// installation day, first launch, day changes).
#include <cstdint>
#include <functional>

namespace ricochet {

class TimeTools {
 public:
  static constexpr int64_t HOUR = 3600;
  static constexpr int64_t DAY = 86400;
  // Seconds from 0001-01-01 to 1970-01-01.
  static constexpr int64_t kUnixEpochSeconds = 62135596800;

  // Local seconds since 0001-01-01; the same value for every call within one frame.
  static int64_t GetCurSystemTimeTicks();
  // Today's day number: GetCurSystemTimeTicks() / DAY.
  static int GetCurDay();

  // Local seconds since 0001-01-01 for a Unix time, with the machine's time zone.
  static int64_t LocalTicksFromUnix(int64_t unixSeconds);

  // Where the seconds come from: the system clock unless a test or tool sets one.
  using WallClock = std::function<int64_t()>;
  static void SetWallClock(WallClock clock);
  // The frame counter that bounds the cache; without one every call reads the clock.
  using FrameCounter = std::function<int()>;
  static void SetFrameCounter(FrameCounter counter);
  // Back to the system clock and no frame counter.
  static void ResetSources();

 private:
  static int64_t curTimeTick;
  static int lastGetTickFrame;
};

}  // namespace ricochet
