#pragma once

#include <cstdint>

#include "math/VFactor.h"
#include "math/VInt2.h"
#include "math/VInt3.h"

namespace vornel {

// Integer routines of the deterministic battle maths. Everything here is exact integer
// arithmetic (or single-precision where a float is named), so every machine gets the same bits.
class IntMath {
 public:
  // Radians to degrees, as an integer factor.
  static constexpr int32_t Rad2Deg = 57;

  // a / b rounded to the nearest integer, ties away from zero (5/2 -> 3, -5/2 -> -3).
  // Overflow-free over the whole range; the one quotient that does not fit (MIN / -1) wraps.
  // b == 0 is a programming mistake and throws std::domain_error.
  static int32_t Divide(int32_t a, int32_t b);
  static int64_t Divide(int64_t a, int64_t b);
  // Each component divided the same way; the rational forms compute component * m / b in 64 bits.
  static VInt3 Divide(const VInt3& a, int32_t b);
  static VInt3 Divide(const VInt3& a, int64_t b);
  static VInt3 Divide(const VInt3& a, int64_t m, int64_t b);
  static VInt2 Divide(const VInt2& a, int32_t b);
  static VInt2 Divide(const VInt2& a, int64_t b);
  static VInt2 Divide(const VInt2& a, int64_t m, int64_t b);

  // Integer square roots rounded down, digit by digit (exact). 0 for n <= 0.
  // Sqrt saturates at INT32_MAX for n >= 2^62, whose root does not fit; use SqrtLong there.
  static int32_t Sqrt(int64_t n);
  static int64_t SqrtLong(int64_t n);
  static uint32_t Sqrt32(uint32_t n);
  static uint64_t Sqrt64(uint64_t n);

  static int64_t Clamp(int64_t value, int64_t min, int64_t max);
  static int64_t Max(int64_t a, int64_t b);

  // a + Divide((b - a) * f.nom, f.den), the product in 64 bits. f.den == 0 throws like Divide.
  static int32_t Lerp(int32_t a, int32_t b, const VFactor& f);
  static int64_t Lerp(int64_t a, int64_t b, const VFactor& f);

  // True for 1, 2, 4, ...; false for 0 and negative values.
  static bool IsPowerOfTwo(int32_t x);
  // The smallest power of two >= x (1 for x <= 1). x above 2^30 has no int answer and throws
  // std::overflow_error.
  static int32_t CeilPowerOfTwo(int32_t x);

  // Rounds a float to the nearest int, ties to even (2.5 -> 2, 3.5 -> 4). Values beyond the
  // int range saturate and NaN gives 0, instead of the undefined float-to-int conversion.
  static int32_t RoundToInt(float value);

  // Angles are radians as a rational nom/den; results have den 10000. Each reduces the angle
  // to one of 4096 steps per turn. den == 0 throws std::domain_error.
  static VFactor sin(int64_t nom, int64_t den);
  static VFactor cos(int64_t nom, int64_t den);
  static void sincos(VFactor& s, VFactor& c, int64_t nom, int64_t den);
  static VFactor sin(const VFactor& angle) { return sin(angle.nom, angle.den); }
  static VFactor cos(const VFactor& angle) { return cos(angle.nom, angle.den); }
  // acos of the ratio nom/den (clamped to [-1, 1] through the table index); den == 0 throws.
  static VFactor acos(int64_t nom, int64_t den);
  // Angle of (x, y) in (-pi, pi] in ten-thousandths of a radian. atan2(0, 0) is 0.
  static VFactor atan2(int32_t y, int32_t x);
};

}  // namespace vornel
