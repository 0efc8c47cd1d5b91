#pragma once
// `--today`: the day the game believes it is, so the daily bonus and the day changes can be
// tried on any day. Either a date (YYYY-MM-DD, local) or a number of days from today (+2, -1).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/wall_clock.h"

namespace ricochet {

// Days to add to today (day number `today`) for `value`; none, with `error`, when it is
// neither a date nor a whole number of days.
std::optional<int64_t> ParseTodayShift(std::string_view value, int64_t today, std::string& error);

// The machine's clock moved by whole days: time still runs, the day is the one asked for.
class ShiftedWallClock final : public engine::WallClock {
 public:
  explicit ShiftedWallClock(int64_t days) : shift_(days * 86400) {}
  int64_t LocalSecondsSinceYear1() const override { return system_.LocalSecondsSinceYear1() + shift_; }
  int64_t UnixSeconds() const override { return system_.UnixSeconds() + shift_; }

 private:
  engine::SystemWallClock system_;
  int64_t shift_;
};

// The clock for `--today VALUE` ("" keeps the machine's); none, with `error`, when the
// value cannot be read.
std::optional<std::unique_ptr<engine::WallClock>> ClockForToday(const std::string& value, std::string& error);

}  // namespace ricochet
