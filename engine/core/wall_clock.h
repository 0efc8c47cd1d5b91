#pragma once
// Local wall-clock time, injectable so tests can move the day.
#include <cstdint>
#include <memory>

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Local time in whole seconds since 0001-01-01 00:00:00.
  virtual int64_t LocalSecondsSinceYear1() const = 0;
  // Seconds since the Unix epoch (UTC).
  virtual int64_t UnixSeconds() const = 0;

  // Day number: local seconds since year 1 divided by 86400.
  int64_t DayNumber() const { return LocalSecondsSinceYear1() / 86400; }
};

// The machine's clock, in its local time zone.
class SystemWallClock final : public WallClock {
 public:
  int64_t LocalSecondsSinceYear1() const override;
  int64_t UnixSeconds() const override;
};

// A clock that stands still until told to move; for tests.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(int64_t unixSeconds = 1767225600, int64_t utcOffsetSeconds = 0)
      : unixSeconds_(unixSeconds), offset_(utcOffsetSeconds) {}
  int64_t LocalSecondsSinceYear1() const override;
  int64_t UnixSeconds() const override { return unixSeconds_; }
  void SetUnixSeconds(int64_t s) { unixSeconds_ = s; }
  void Advance(int64_t seconds) { unixSeconds_ += seconds; }
  void AdvanceDays(int64_t days) { unixSeconds_ += days * 86400; }

 private:
  int64_t unixSeconds_;
  int64_t offset_;
};

// Seconds from 0001-01-01 to 1970-01-01 (proleptic Gregorian calendar).
inline constexpr int64_t kYear1ToUnixEpochSeconds = 62135596800LL;

}  // namespace engine
