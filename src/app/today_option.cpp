/*
 * Turns the text of `--today` into a whole-day offset and wraps that in a clock. ClockForToday
 * takes today's day number from the machine's clock, ParseTodayShift measures the value against
 * it, and the offset goes into a ShiftedWallClock. Unreadable input gives nullopt with the error
 * filled in, while an empty value gives a null pointer inside a filled optional, so a caller tests
 * the optional first and then the pointer.
 */
#include "app/today_option.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>

namespace ricochet {

namespace {
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kYear1ToEpochDays = engine::kYear1ToUnixEpochSeconds / 86400;

bool ReadInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The end check makes the whole text count: "12a" parses as 12 but stops before the a and is
  // refused.
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::optional<int64_t> ParseTodayShift(std::string_view value, int64_t today, std::string& error) {
  // Text of this shape is only ever read as a date; a bad one does not fall through to the number
  // branch.
  if (value.size() == 10 && value[4] == '-' && value[7] == '-') {
    int y = 0, m = 0, d = 0;
    if (ReadInt(value.substr(0, 4), y) && ReadInt(value.substr(5, 2), m) && ReadInt(value.substr(8, 2), d)) {
      const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                             std::chrono::day{static_cast<unsigned>(d)}};
      // ok() refuses days the month does not have, such as 2023-02-29.
      if (date.ok() && y >= 1) {
        const int64_t day = std::chrono::sys_days(date).time_since_epoch().count() + kYear1ToEpochDays;
        return day - today;
      }
    }
  } else {
    std::string_view digits = value;
    // from_chars accepts a minus sign but no plus.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int days = 0;
    if (ReadInt(digits, days)) return days;
  }
  error = fmt::format("--today {}: not a date (YYYY-MM-DD) or a number of days from today (+2, -1)", value);
  return std::nullopt;
}

std::optional<std::unique_ptr<engine::WallClock>> ClockForToday(const std::string& value, std::string& error) {
  if (value.empty()) return std::unique_ptr<engine::WallClock>();
  const std::optional<int64_t> shift = ParseTodayShift(value, engine::SystemWallClock().DayNumber(), error);
  if (!shift) return std::nullopt;
  return std::unique_ptr<engine::WallClock>(std::make_unique<ShiftedWallClock>(*shift));
}

}  // namespace ricochet
