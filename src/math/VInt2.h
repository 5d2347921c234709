#pragma once

#include <cstdint>

namespace vornel {

// A 2D vector in thousandths of a world unit.
struct VInt2 {
  int32_t x = 0;
  int32_t y = 0;

  constexpr VInt2() = default;
  constexpr VInt2(int32_t x_, int32_t y_) : x(x_), y(y_) {}

  friend constexpr bool operator==(const VInt2&, const VInt2&) = default;
  // Componentwise, wrapping on 32-bit overflow like the rest of the fixed-point maths.
  friend VInt2 operator+(const VInt2& a, const VInt2& b);
  friend VInt2 operator-(const VInt2& a, const VInt2& b);
  VInt2 operator-() const;
};

}  // namespace vornel
