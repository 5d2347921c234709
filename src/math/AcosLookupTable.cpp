/*
 * Fills the arc-cosine table that IntMath::acos indexes.
 */
#include "math/AcosLookupTable.h"

#include <cmath>

namespace vornel {

AcosLookupTable::AcosLookupTable() {
  for (int32_t i = 0; i <= COUNT; ++i) {
    // Spans exactly -1 to 1, so std::acos never leaves its domain.
    const double ratio = static_cast<double>(i - HALF_COUNT) / HALF_COUNT;
    table[i] = static_cast<int32_t>(std::lround(std::acos(ratio) * 10000.0));
  }
}

const AcosLookupTable& AcosLookupTable::Get() {
  static const AcosLookupTable instance;
  return instance;
}

}  // namespace vornel
