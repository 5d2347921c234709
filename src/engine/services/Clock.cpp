/*
 * Supplies wall-clock time as instants, calendar fields or Unix seconds. The "now" readers all
 * start from UtcNowPoint, so a time fixed by Set reaches each of them, and Advance shifts that
 * shared value.
 */
#include "engine/services/Clock.h"

#include <ctime>

namespace engine {

using namespace std::chrono;

DateTime Clock::ToDateTime(TimePoint utc) {
  // floor, unlike a truncating cast, keeps ms within 0..86,399,999 before 1970 too: one
  // millisecond before the epoch becomes 1969-12-31 with ms 86,399,999, which splits into
  // 23:59:59.999.
  const auto days = floor<std::chrono::days>(utc);
  const year_month_day ymd{days};
  const auto ms = duration_cast<milliseconds>(utc - days).count();
  DateTime out;
  out.year = static_cast<int>(ymd.year());
  out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  out.hour = static_cast<int>(ms / 3'600'000);
  out.minute = static_cast<int>(ms / 60'000 % 60);
  out.second = static_cast<int>(ms / 1000 % 60);
  out.millisecond = static_cast<int>(ms % 1000);
  return out;
}

Clock::TimePoint Clock::FromUtc(const DateTime& v) {
  const sys_days days{year{v.year} / month{static_cast<unsigned>(v.month)} /
                      day{static_cast<unsigned>(v.day)}};
  // The time fields are added as durations, so hour 24 carries into the next day's midnight.
  return TimePoint(days) + hours{v.hour} + minutes{v.minute} + seconds{v.second} +
         milliseconds{v.millisecond};
}

Clock::TimePoint Clock::UtcNowPoint() {
  return s_fixed ? *s_fixed : system_clock::now();
}

DateTime Clock::UtcNow() {
  return ToDateTime(UtcNowPoint());
}

DateTime Clock::LocalNow() {
  const auto now = UtcNowPoint();
  // A fixed clock without an offset still goes through the system zone below.
  if (s_fixed && s_offset) return ToDateTime(now + *s_offset);
  // The system zone: let the C library apply it, keeping the milliseconds ourselves.
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  DateTime out;
  out.year = local.tm_year + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = local.tm_sec;
  const auto sinceEpoch = duration_cast<milliseconds>(now.time_since_epoch()).count();
  // The remainder keeps the sign of its left side, so before 1970 it can be negative: -1 becomes
  // -1 + 1000 = 999.
  out.millisecond = static_cast<int>(((sinceEpoch % 1000) + 1000) % 1000);
  return out;
}

std::int64_t Clock::UnixSeconds() {
  // Rounds down, so half a second before the epoch is -1, not 0.
  return floor<seconds>(UtcNowPoint().time_since_epoch()).count();
}

void Clock::Set(TimePoint utc, std::optional<seconds> localOffset) {
  s_fixed = utc;
  s_offset = localOffset;
}

void Clock::Advance(milliseconds by) {
  if (s_fixed) *s_fixed += by;
}

void Clock::Reset() {
  s_fixed.reset();
  s_offset.reset();
}

}  // namespace engine
