#pragma once

#include <compare>
#include <cstdint>

namespace vornel {

// A scalar in thousandths of a world unit (the scale of VInt3).
struct VInt {
  int32_t i = 0;

  constexpr VInt() = default;
  // The raw value in thousandths, not scaled.
  constexpr explicit VInt(int32_t raw) : i(raw) {}

  // World units to thousandths: the product by 1000 is taken in single precision, then rounded
  // to nearest, ties to even (0.0025 -> 2, 0.0035 -> 4). Out-of-range values saturate.
  static VInt FromFloat(float worldUnits);

  // Thousandths to world units, i * 0.001 in single precision.
  float ToFloat() const;
  constexpr int64_t ToLong() const { return i; }

  friend constexpr bool operator==(VInt, VInt) = default;
  friend constexpr auto operator<=>(VInt, VInt) = default;
};

}  // namespace vornel
