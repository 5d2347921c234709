/*
 * Converts the text cells of content tables into numbers, strings, bools and arrays. Two private
 * parsers do the numeric work and report failure as nullopt; the lenient InitField overloads turn
 * that into 0, while the strict functions turn it into an exception. Array cells are split at
 * commas and each item goes back through the InitField overload of its type, so single cells and
 * array items follow the same rules. No state is kept between calls.
 */
#include "data/config/ResourceInitUtil.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "data/config/ConfigError.h"

namespace vornel {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Narrows the view without copying, so the result still points into the caller's text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Whole-text decimal integer with an optional sign; nullopt when anything is left over or the
// value does not fit.
template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars accepts a leading '-' but no '+', hence the removal above. Without this check
    // "+-5" would be read as -5.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  Int value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12a" stops before the end of the text, and 40000 does not fit an int16; both give nullopt.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  float value = 0.0f;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", which the isfinite test turns away. An exponent such
  // as "1e3" is allowed and gives 1000.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string Quoted(std::string_view cell) {
  return "\"" + std::string(cell) + "\"";
}

// Replaces the old content of the array. For ints "1,,3" gives 1, 0, 3; string items are not
// trimmed, so "a, b" gives "a" and " b".
template <typename T>
void FillArray(std::string_view cell, std::vector<T>& out) {
  out.clear();
  if (ResourceInitUtil::IsBlank(cell)) return;
  for (std::string_view item : ResourceInitUtil::Split(cell, ',')) {
    T value{};
    ResourceInitUtil::InitField(item, value);
    out.push_back(std::move(value));
  }
}

}  // namespace

void ResourceInitUtil::InitField(std::string_view cell, int& out) {
  out = ParseInteger<int>(cell).value_or(0);
}

void ResourceInitUtil::InitField(std::string_view cell, float& out) {
  out = ParseFloat(cell).value_or(0.0f);
}

void ResourceInitUtil::InitField(std::string_view cell, std::int16_t& out) {
  out = ParseInteger<std::int16_t>(cell).value_or(0);
}

void ResourceInitUtil::InitField(std::string_view cell, std::string& out) {
  out.assign(cell);
}

// The text is compared untrimmed, so " ", "0 " and "false" all read true.
void ResourceInitUtil::InitField(std::string_view cell, bool& out) {
  out = !(cell.empty() || cell == "0");
}

void ResourceInitUtil::InitShortArray(std::string_view cell, std::vector<int>& out) {
  FillArray(cell, out);
}
void ResourceInitUtil::InitShortArray(std::string_view cell, std::vector<float>& out) {
  FillArray(cell, out);
}
void ResourceInitUtil::InitShortArray(std::string_view cell, std::vector<std::int16_t>& out) {
  FillArray(cell, out);
}
void ResourceInitUtil::InitShortArray(std::string_view cell, std::vector<std::string>& out) {
  FillArray(cell, out);
}
// Follows the same steps as FillArray; "1,0, 0" gives true, false, true, because the last item
// keeps its space.
void ResourceInitUtil::InitShortArray(std::string_view cell, std::vector<bool>& out) {
  out.clear();
  if (IsBlank(cell)) return;
  for (std::string_view item : Split(cell, ',')) {
    bool value = false;
    InitField(item, value);
    out.push_back(value);
  }
}

int ResourceInitUtil::ParseStrictInt(std::string_view cell) {
  if (auto value = ParseInteger<int>(cell)) return *value;
  // Parsing has already failed here; the blank test just picks the clearer message.
  if (IsBlank(cell)) throw CellFormatError("empty cell, a whole number is required");
  throw CellFormatError(Quoted(cell) + " is not a whole number");
}

float ResourceInitUtil::ParseStrictFloat(std::string_view cell) {
  if (auto value = ParseFloat(cell)) return *value;
  if (IsBlank(cell)) throw CellFormatError("empty cell, a number is required");
  throw CellFormatError(Quoted(cell) + " is not a number");
}

// The pieces are views into `text`, so they must not outlive it.
std::vector<std::string_view> ResourceInitUtil::Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t begin = 0;
  while (true) {
    const size_t at = text.find(separator, begin);
    if (at == std::string_view::npos) {
      // After a trailing separator `begin` equals the size, which substr accepts, giving the final
      // empty piece.
      pieces.push_back(text.substr(begin));
      return pieces;
    }
    pieces.push_back(text.substr(begin, at - begin));
    begin = at + 1;
  }
}

bool ResourceInitUtil::IsBlank(std::string_view text) {
  return Trim(text).empty();
}

}  // namespace vornel
