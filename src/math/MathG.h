#pragma once

#include <cstdint>
#include <nlohmann/ordered_map.hpp>
#include <string>
#include <string_view>

#include "engine/services/Clock.h"

namespace vornel {

// Small parsing helpers of the game.
class MathG {
 public:
  // Key text to integer, in the order the keys first appear.
  using ValueMap = nlohmann::ordered_map<std::string, int32_t>;

  // Parses "key,value;key,value;..." into a map. A later duplicate key overwrites the value
  // of the earlier one. An item with more than two parts logs "错误配置" and is read from its
  // first two parts. Empty items are skipped; an item without an integer value logs a line
  // naming the item and the whole text, and is skipped while the good items are kept.
  static ValueMap ListValues(std::string_view str);

  // Reads a "year-month-day hour:minute:second" text as a local date-time ("-", " " and ":"
  // all separate). Logs "获取网络时间:" with the text, then "正确时间格式" when it has six
  // valid numbers; otherwise logs "非法时间格式" with the reason and returns the current
  // local time.
  static engine::DateTime SplitTime(std::string_view dateTime);
};

}  // namespace vornel
