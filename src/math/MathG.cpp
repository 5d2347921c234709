/*
 * Searches scene trees by name and turns configuration and date text into values. Both parsers cut
 * their text with Split and accept numbers through ParseInt, and they log bad input instead of
 * throwing. They differ in how they recover: ListValues drops just the bad item, while SplitTime
 * gives up the whole text and returns the local clock.
 */
#include "math/MathG.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/Log.h"

namespace vornel {

namespace {

// The parts are views into text, so its storage must outlive them. Empty parts are kept: "a;;b"
// gives three, and an empty text gives one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  // Blank text has to leave here, since substr throws when its start is npos.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// A whole decimal int with an optional sign, surrounding blanks allowed; nothing otherwise.
std::optional<int32_t> ParseInt(std::string_view text) {
  text = Trim(text);
  // std::from_chars accepts a minus sign but no plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must reach the end of the text, so "12a" is refused; a number outside 32 bits is
  // reported through ec.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsLeapYear(int year) {
  // 2000 and 2024 are leap years, 1900 is not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Empty when the fields make a real date-time, otherwise the reason, naming the field.
std::string CheckDateTime(const engine::DateTime& t) {
  auto outOfRange = [](const char* field, int value) {
    return std::string(field) + " " + std::to_string(value) + " is out of range";
  };
  if (t.year < 1 || t.year > 9999) return outOfRange("year", t.year);
  if (t.month < 1 || t.month > 12) return outOfRange("month", t.month);
  // The month must already be known to be 1 to 12, because DaysInMonth uses it to index its table.
  // 29 February 2023 fails here with "day 29 is out of range".
  if (t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return outOfRange("day", t.day);
  if (t.hour < 0 || t.hour > 23) return outOfRange("hour", t.hour);
  if (t.minute < 0 || t.minute > 59) return outOfRange("minute", t.minute);
  if (t.second < 0 || t.second > 59) return outOfRange("second", t.second);
  return {};
}

}  // namespace

engine::GameObject* MathG::DeepFindChild(const engine::GameObject* parent,
                                         std::string_view targetName) {
  if (parent == nullptr) return nullptr;
  const std::size_t count = parent->ChildCount();
  // Names of all direct children are compared before any descent, so a direct child wins over a
  // deeper namesake under an earlier sibling.
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject* child = parent->Child(i);
    if (child->Name() == targetName) return child;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (engine::GameObject* found = DeepFindChild(parent->Child(i), targetName)) return found;
  }
  return nullptr;
}

MathG::ValueMap MathG::ListValues(std::string_view str) {
  ValueMap values;
  for (std::string_view item : Split(str, ';')) {
    // A trailing ';' leaves an empty last item, which is no error.
    if (Trim(item).empty()) continue;
    const std::vector<std::string_view> parts = Split(item, ',');
    if (parts.size() > 2) engine::Log::Error("错误配置");
    const std::optional<int32_t> value =
        parts.size() >= 2 ? ParseInt(parts[1]) : std::optional<int32_t>();
    if (!value) {
      engine::Log::Error("ListValues: item \"{}\" of \"{}\" is not \"key,integer\"; skipped", item,
                         str);
      continue;
    }
    // The key keeps its surrounding blanks, unlike the number: "a,1; b,2" stores "a" and " b".
    // Overwriting a key leaves its place in the order unchanged.
    values[std::string(parts[0])] = *value;
  }
  return values;
}

engine::DateTime MathG::SplitTime(std::string_view dateTime) {
  engine::Log::Info("获取网络时间:{}", dateTime);
  // A writable copy is needed to unify the separators, and it must stay alive and unchanged while
  // parts points into it.
  std::string text(dateTime);
  for (char& c : text) {
    if (c == '-' || c == ' ' || c == ':') c = '|';
  }
  const std::vector<std::string_view> parts = Split(text, '|');
  std::string reason;
  engine::DateTime result;
  // A doubled or leading separator adds an empty part, so it fails this count.
  if (parts.size() != 6) {
    reason = "expected 6 parts, found " + std::to_string(parts.size());
  } else {
    // Fields, names and text parts share one order, so index i selects the same field in all
    // three.
    int* fields[] = {&result.year, &result.month,  &result.day,
                     &result.hour, &result.minute, &result.second};
    static constexpr const char* kNames[] = {"year", "month", "day", "hour", "minute", "second"};
    for (size_t i = 0; i < parts.size() && reason.empty(); ++i) {
      const std::optional<int32_t> value = ParseInt(parts[i]);
      if (value) {
        *fields[i] = *value;
      } else {
        reason = std::string(kNames[i]) + " \"" + std::string(parts[i]) + "\" is not a number";
      }
    }
    // Ranges are checked once all six numbers are stored, since the day limit depends on year and
    // month.
    if (reason.empty()) reason = CheckDateTime(result);
  }
  if (!reason.empty()) {
    engine::Log::Error("非法时间格式: {} in \"{}\"", reason, dateTime);
    return engine::Clock::LocalNow();
  }
  engine::Log::Info("正确时间格式");
  return result;
}

}  // namespace vornel
