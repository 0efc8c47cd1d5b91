#pragma once
// The game's "now": whole seconds of local wall-clock time since 0001-01-01 00:00,
// from the engine's wall clock (which tests replace to move the day), read at most
// once per frame; and the day number derived from it (daily bonus, installation day,
// first launch, day changes).
#include <cstdint>

namespace engine {
class Engine;
}

namespace ricochet {

class TimeTools {
 public:
  static constexpr int64_t HOUR = 3600;
  static constexpr int64_t DAY = 86400;

  // Local seconds since 0001-01-01; the same value for every call within one frame.
  // Without a running engine the system clock is read on every call.
  static int64_t GetCurSystemTimeTicks();
  // Today's day number: GetCurSystemTimeTicks() / DAY.
  static int GetCurDay();
  // Forgets the reading of this frame, so the next call reads the clock again.
  static void ResetCache();

 private:
  static int64_t curTimeTick;
  static int64_t lastGetTickFrame;
  static const engine::Engine* lastEngine;
};

}  // namespace ricochet
