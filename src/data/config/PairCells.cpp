/*
 * Turns a two-value cell into a typed pair by cutting it at its first separator and parsing the
 * key, and the float value, strictly.
 */
#include "data/config/PairCells.h"

#include "data/config/ConfigError.h"
#include "data/config/ResourceInitUtil.h"

namespace vornel {

namespace {

std::pair<std::string_view, std::string_view> SplitPair(std::string_view cell, char separator) {
  const size_t at = cell.find(separator);
  if (at == std::string_view::npos) {
    throw CellFormatError("\"" + std::string(cell) + "\" is not a pair: the separator '" +
                          std::string(1, separator) + "' is missing");
  }
  // For "1,2,3" this gives "1" and "2,3", which Int2FloatPair then rejects as a number.
  return {cell.substr(0, at), cell.substr(at + 1)};
}

}  // namespace

Int2FloatPair Int2FloatPair::Parse(std::string_view cell) {
  const auto [key, value] = SplitPair(cell, ',');
  return {ResourceInitUtil::ParseStrictInt(key), ResourceInitUtil::ParseStrictFloat(value)};
}

Int2StringPair Int2StringPair::Parse(std::string_view cell) {
  const auto [key, value] = SplitPair(cell, '/');
  // Copies the value, since the view points into the caller's cell.
  return {ResourceInitUtil::ParseStrictInt(key), std::string(value)};
}

}  // namespace vornel
