#pragma once

#include <string>
#include <string_view>

namespace vornel {

// Two-value cells. Both parse strictly: the separator must be present and the key (and the
// float value) must be numbers, else CellFormatError. The key/value split is at the first
// separator, so an Int2StringPair value may itself contain '/'.

// "key,value", e.g. "3,0.5".
struct Int2FloatPair {
  int key = 0;
  float value = 0.0f;

  static Int2FloatPair Parse(std::string_view cell);
};

// "key/value", e.g. "7/Effects/Hit".
struct Int2StringPair {
  int key = 0;
  std::string value;

  static Int2StringPair Parse(std::string_view cell);
};

}  // namespace vornel
