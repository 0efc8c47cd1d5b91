/*
 * Checks that the local time in seconds is read once per engine frame and that the day number
 * follows from it. The cached reading outlives the engine, so tests with a manual clock reset it
 * at both ends.
 */
#include "util/time_tools.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/wall_clock.h"

namespace {

using ricochet::TimeTools;

TEST(TimeTools, ReadsTheClockOncePerFrame) {
  engine::Engine running;
  auto clock = std::make_unique<engine::ManualWallClock>(1773144000, 3600);
  // Taken before the move, since the engine owns the clock from then on.
  engine::ManualWallClock* manual = clock.get();
  running.SetWallClock(std::move(clock));
  TimeTools::ResetCache();

  const int64_t first = TimeTools::GetCurSystemTimeTicks();
  EXPECT_EQ(first, manual->LocalSecondsSinceYear1());
  manual->Advance(5);
  EXPECT_EQ(TimeTools::GetCurSystemTimeTicks(), first) << "same frame, same seconds";
  running.Frame(1.0f / 60.0f);
  EXPECT_EQ(TimeTools::GetCurSystemTimeTicks(), first + 5);
  TimeTools::ResetCache();
}

TEST(TimeTools, DayNumberChangesAtLocalMidnight) {
  engine::Engine running;
  // 2026-03-10 23:30 at UTC+1 is 22:30 UTC.
  auto clock = std::make_unique<engine::ManualWallClock>(1773181800, 3600);
  engine::ManualWallClock* manual = clock.get();
  running.SetWallClock(std::move(clock));
  TimeTools::ResetCache();
  const int day = TimeTools::GetCurDay();
  EXPECT_EQ(day, 739684) << "days since 0001-01-01";
  // 23:30 plus 29 minutes is 23:59, still the same day; the next minute reaches midnight.
  manual->Advance(29 * 60);
  running.Frame(0.0f);
  EXPECT_EQ(TimeTools::GetCurDay(), day);
  manual->Advance(60);
  running.Frame(0.0f);
  EXPECT_EQ(TimeTools::GetCurDay(), day + 1);
  TimeTools::ResetCache();
}

TEST(TimeTools, WithoutAnEngineTheSystemClockIsRead) {
  const int64_t ticks = TimeTools::GetCurSystemTimeTicks();
  // Leaving out leap days keeps this bound below the true count.
  EXPECT_GT(ticks, 2025LL * 365 * TimeTools::DAY);
}

}  // namespace
