/*
 * Fills the first-quadrant angles that IntMath::atan2 reads after scaling its arguments.
 */
#include "math/Atan2LookupTable.h"

#include <cmath>

namespace vornel {

Atan2LookupTable::Atan2LookupTable() {
  for (int32_t row = 0; row < DIM; ++row) {
    for (int32_t column = 0; column < DIM; ++column) {
      const double angle = (row == 0 && column == 0) ? 0.0 : std::atan2(row, column);
      // Row 127, column 127 stores pi/4 as 7854 at index 16383.
      table[column + DIM * row] = static_cast<int32_t>(std::lround(angle * 10000.0));
    }
  }
}

const Atan2LookupTable& Atan2LookupTable::Get() {
  static const Atan2LookupTable instance;
  return instance;
}

}  // namespace vornel
