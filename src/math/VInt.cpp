/*
 * Converts between float world units and raw thousandths, leaving rounding and saturation to
 * IntMath::RoundToInt.
 */
#include "math/VInt.h"

#include "math/IntMath.h"

namespace vornel {

VInt VInt::FromFloat(float worldUnits) {
  const float scaled = worldUnits * 1000.0f;
  return VInt(IntMath::RoundToInt(scaled));
}

float VInt::ToFloat() const {
  return static_cast<float>(i) * 0.001f;
}

}  // namespace vornel
