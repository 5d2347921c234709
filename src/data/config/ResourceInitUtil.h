#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/config/BaseUserType.h"

namespace vornel {

// The cell rules of the content tables.
//
// Lenient cells never fail: a number that does not parse (empty, letters, out of range) reads 0,
// a string is taken unchanged, a bool is false only for "" and "0". Strict cells (the enum
// columns) go through ParseStrictInt, which throws CellFormatError instead.
// Array cells are split at ',' and each item follows the lenient rule; an empty or
// white-space-only cell is an empty array, and an empty item between two commas reads 0 ("").
class ResourceInitUtil {
 public:
  static void InitField(std::string_view cell, int& out);
  static void InitField(std::string_view cell, float& out);
  static void InitField(std::string_view cell, std::int16_t& out);
  static void InitField(std::string_view cell, std::string& out);
  static void InitField(std::string_view cell, bool& out);

  static void InitShortArray(std::string_view cell, std::vector<int>& out);
  static void InitShortArray(std::string_view cell, std::vector<float>& out);
  static void InitShortArray(std::string_view cell, std::vector<std::int16_t>& out);
  static void InitShortArray(std::string_view cell, std::vector<bool>& out);
  static void InitShortArray(std::string_view cell, std::vector<std::string>& out);

  // A decimal 32-bit integer with optional sign and surrounding white space; anything else
  // (empty, letters, trailing text, out of range) throws CellFormatError naming the fault.
  static int ParseStrictInt(std::string_view cell);
  // A finite decimal number with optional surrounding white space; throws CellFormatError.
  static float ParseStrictFloat(std::string_view cell);

  // Splits at every `separator`; "" gives one empty piece, "a|" gives "a" and "".
  static std::vector<std::string_view> Split(std::string_view text, char separator);
  // True when the text is empty or holds only white space (space, tab, CR, LF, VT, FF).
  static bool IsBlank(std::string_view text);

  // The cells start … end (inclusive) of a row as an array, after dropping empty cells from the
  // end of the range. nullopt when the range is empty, reversed or reaches outside the row.
  template <typename T>
  static std::optional<std::vector<T>> InitDefaultArray(const std::vector<std::string>& cells,
                                                        int start, int end);

  // One composite value from cells start … end (inclusive). nullopt unless the range holds
  // exactly `length` cells inside the row and at least one of them is not blank.
  template <typename T>
  static std::optional<T> InitUserField(const std::vector<std::string>& cells, int start, int end,
                                        int length);

  // One value per group of `length` cells in start … end (inclusive); groups that give nullopt
  // are skipped. nullopt when the range length is not a positive multiple of `length`, or when
  // no group gave a value.
  template <typename T>
  static std::optional<std::vector<T>> InitUserArray(const std::vector<std::string>& cells,
                                                     int start, int end, int length);
};

template <typename T>
std::optional<std::vector<T>> ResourceInitUtil::InitDefaultArray(
    const std::vector<std::string>& cells, int start, int end) {
  if (start < 0 || end < start || end >= static_cast<int>(cells.size())) return std::nullopt;
  int last = end;
  while (last >= start && cells[static_cast<size_t>(last)].empty()) --last;
  if (last < start) return std::nullopt;
  std::vector<T> out;
  out.reserve(static_cast<size_t>(last - start + 1));
  for (int i = start; i <= last; ++i) {
    T value{};
    InitField(cells[static_cast<size_t>(i)], value);
    out.push_back(std::move(value));
  }
  return out;
}

template <typename T>
std::optional<T> ResourceInitUtil::InitUserField(const std::vector<std::string>& cells, int start,
                                                 int end, int length) {
  static_assert(std::is_base_of_v<BaseUserType, T>, "user types derive from BaseUserType");
  if (start < 0 || end >= static_cast<int>(cells.size()) || end - start + 1 != length) {
    return std::nullopt;
  }
  bool anyValue = false;
  for (int i = start; i <= end; ++i) anyValue = anyValue || !IsBlank(cells[static_cast<size_t>(i)]);
  if (!anyValue) return std::nullopt;
  T value{};
  value.Init(cells, start, end);
  return value;
}

template <typename T>
std::optional<std::vector<T>> ResourceInitUtil::InitUserArray(const std::vector<std::string>& cells,
                                                              int start, int end, int length) {
  const int span = end - start + 1;
  if (length <= 0 || span <= 0 || span % length != 0) return std::nullopt;
  std::vector<T> out;
  for (int groupStart = start; groupStart <= end; groupStart += length) {
    if (auto value = InitUserField<T>(cells, groupStart, groupStart + length - 1, length)) {
      out.push_back(std::move(*value));
    }
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace vornel
