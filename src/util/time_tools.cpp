/*
 * Reads the wall clock once per frame and hands the stored seconds to later callers in that frame,
 * which GetCurDay divides into days. Without a running engine nothing is stored.
 */
#include "util/time_tools.h"

#include "engine/core/engine.h"
#include "engine/core/wall_clock.h"

namespace ricochet {

int64_t TimeTools::curTimeTick = 0;
int64_t TimeTools::lastGetTickFrame = -1;
const engine::Engine* TimeTools::lastEngine = nullptr;

int64_t TimeTools::GetCurSystemTimeTicks() {
  if (!engine::Engine::HasCurrent()) {
    ResetCache();
    return engine::SystemWallClock().LocalSecondsSinceYear1();
  }
  engine::Engine& running = engine::Engine::Current();
  const int64_t frame = running.time().frameCount;
  // Both must match: a new engine can reach the same frame number as the one before it.
  if (&running == lastEngine && frame == lastGetTickFrame) return curTimeTick;
  curTimeTick = running.wallClock().LocalSecondsSinceYear1();
  lastGetTickFrame = frame;
  lastEngine = &running;
  return curTimeTick;
}

int TimeTools::GetCurDay() { return static_cast<int>(GetCurSystemTimeTicks() / DAY); }

void TimeTools::ResetCache() {
  lastGetTickFrame = -1;
  lastEngine = nullptr;
}

}  // namespace ricochet
