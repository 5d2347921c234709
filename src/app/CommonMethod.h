#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace engine {
struct Sprite;
}

namespace vornel {

// Small static helpers shared by several systems and screens.
class CommonMethod {
 public:
  // Whole seconds since 1970-01-01 00:00:00 UTC (engine clock).
  static std::int64_t GetTimeStamp();

  // A duration as localised text: "59" + text 131041 (seconds), "1" + text 131042 (minutes),
  // "1" + 131043 + "1" + 131042 for 3660 s; a zero seconds (or minutes) part is left out.
  static std::string SecondToString(int sec);

  // Draws uniform integers in [min, max) until `num` distinct values are collected; the result
  // maps the attempt at which each new value appeared to that value. Throws
  // std::invalid_argument when the range holds fewer than `num` values (it would never end).
  static std::map<int, int> GetHashtableRandomNum(int num, int min, int max);

  // The frame picture of a rarity (0-4) through the atlas service; null when the atlas lacks it.
  // Throws std::out_of_range for another rarity.
  static const engine::Sprite* GetSpriteByRare(int rare);

  // Composite formatting of the text tables: "{n}" (also "{n:...}" or "{n,...}") becomes
  // argument n, "{{" and "}}" become single braces. A placeholder without an argument is left
  // as written rather than failing, so a text typo never stops a screen.
  static std::string Format(std::string_view format, std::initializer_list<std::string> args);
};

}  // namespace vornel
