/*
 * Fills both tables in a private constructor, reached through Get, which shares one instance.
 */
#include "math/SinCosLookupTable.h"

#include <cmath>
#include <numbers>

namespace vornel {

SinCosLookupTable::SinCosLookupTable() {
  for (int32_t i = 0; i < COUNT; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / COUNT;
    sin_table[i] = static_cast<int32_t>(std::lround(std::sin(angle) * FACTOR));
    cos_table[i] = static_cast<int32_t>(std::lround(std::cos(angle) * FACTOR));
  }
}

const SinCosLookupTable& SinCosLookupTable::Get() {
  // Initialisation of a local static runs once, even when several threads arrive together.
  static const SinCosLookupTable table;
  return table;
}

}  // namespace vornel
