#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>

namespace engine {

// A calendar date and time of day, with no time zone attached.
struct DateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // The same day at midnight.
  DateTime Date() const { return DateTime{year, month, day}; }
  auto operator<=>(const DateTime&) const = default;
};

// Wall-clock time. Real time by default; tests fix it with Set and move it with Advance.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint UtcNowPoint();
  static DateTime UtcNow();
  // Local time: the system time zone, or the offset given to Set in tests.
  static DateTime LocalNow();
  // Whole seconds since 1970-01-01 00:00:00 UTC.
  static std::int64_t UnixSeconds();

  // Fixes the clock at `utc`; local time is utc + `localOffset` (or the system zone when none).
  static void Set(TimePoint utc, std::optional<std::chrono::seconds> localOffset = std::nullopt);
  // Moves a fixed clock forward (or back); does nothing on the real clock.
  static void Advance(std::chrono::milliseconds by);
  // Back to the real clock.
  static void Reset();

  // Converts a UTC instant into calendar fields (no time zone applied).
  static DateTime ToDateTime(TimePoint utc);
  // The instant of a UTC calendar value.
  static TimePoint FromUtc(const DateTime& utc);

 private:
  static inline std::optional<TimePoint> s_fixed;
  static inline std::optional<std::chrono::seconds> s_offset;
};

}  // namespace engine
