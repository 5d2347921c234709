/*
 * Stateless helpers for time text, random draws, rarity frames and placeholder formatting. They
 * draw on the engine's clock and random source and on the game's text and atlas services, so the
 * text and sprite helpers need those services to be ready.
 */
#include "app/CommonMethod.h"

#include <set>
#include <stdexcept>
#include <vector>

#include "app/GlobalUtils.h"
#include "data/assets/AtlasManager.h"
#include "data/text/TextManager.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"

namespace vornel {

namespace {
constexpr int kTextSeconds = 131041;
constexpr int kTextMinutes = 131042;
constexpr int kTextHours = 131043;
}  // namespace

std::int64_t CommonMethod::GetTimeStamp() {
  return engine::Clock::UnixSeconds();
}

// At most two units are shown: 125 gives 2 minutes 5 seconds, while 3725 gives 1 hour 2 minutes
// and drops the 5 seconds. Zero and negative values take the seconds branch.
std::string CommonMethod::SecondToString(int sec) {
  if (sec < 60) return std::to_string(sec) + TextManager::GetText(kTextSeconds);
  if (sec < 3600) {
    const int minutes = sec / 60;
    const int seconds = sec % 60;
    std::string text = std::to_string(minutes) + TextManager::GetText(kTextMinutes);
    if (seconds != 0) text += std::to_string(seconds) + TextManager::GetText(kTextSeconds);
    return text;
  }
  const int hours = sec / 3600;
  const int minutes = sec % 3600 / 60;
  std::string text = std::to_string(hours) + TextManager::GetText(kTextHours);
  if (minutes != 0) text += std::to_string(minutes) + TextManager::GetText(kTextMinutes);
  return text;
}

std::map<int, int> CommonMethod::GetHashtableRandomNum(int num, int min, int max) {
  // Widened before subtracting, since the width of a range such as -2000000000 to 2000000000 does
  // not fit an int.
  if (num < 0 || static_cast<long long>(max) - min < num) {
    throw std::invalid_argument("GetHashtableRandomNum: " + std::to_string(num) +
                                " distinct values asked from [" + std::to_string(min) + ", " +
                                std::to_string(max) + ")");
  }
  std::map<int, int> result;
  std::set<int> seen;
  for (int attempt = 0; static_cast<int>(seen.size()) < num; ++attempt) {
    const int value = engine::Random::Range(min, max);
    // Repeated draws use up an attempt number, so keys can have gaps: draws 4, 4, 7 give {0: 4, 2:
    // 7}.
    if (seen.insert(value).second) result.emplace(attempt, value);
  }
  return result;
}

const engine::Sprite* CommonMethod::GetSpriteByRare(int rare) {
  return AtlasManager::GetSprite(GlobalUtils::Instance().RareFrame(rare));
}

std::string CommonMethod::Format(std::string_view format, std::initializer_list<std::string> args) {
  const std::vector<std::string> values(args);
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Tested before placeholders, so "{{0}}" comes out as "{0}" and is not filled in.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    const std::size_t close = format.find('}', i);
    std::size_t digitsEnd = i + 1;
    while (digitsEnd < format.size() && format[digitsEnd] >= '0' && format[digitsEnd] <= '9') {
      ++digitsEnd;
    }
    const bool wellFormed =
        close != std::string_view::npos && digitsEnd > i + 1 &&
        (digitsEnd == close || format[digitsEnd] == ':' || format[digitsEnd] == ',');
    // Six digits at most keep std::stoul within range, so a huge index is left as text instead of
    // throwing.
    if (wellFormed && digitsEnd - (i + 1) <= 6) {
      const std::size_t index = std::stoul(std::string(format.substr(i + 1, digitsEnd - i - 1)));
      if (index < values.size()) {
        out += values[index];
        // Continues after the closing brace; the inserted argument is not scanned again, so braces
        // inside it stay as they are.
        i = close;
        continue;
      }
    }
    // Only the brace is written here; the rest of the unfilled placeholder follows as ordinary
    // characters.
    out += c;
  }
  return out;
}

}  // namespace vornel
