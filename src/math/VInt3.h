#pragma once

#include <cstdint>

#include "engine/scene/Math.h"

namespace vornel {

// A 3D vector in thousandths of a world unit. A direction of unit length has magnitude 1000.
struct VInt3 {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;

  static constexpr int32_t Precision = 1000;
  static constexpr float FloatPrecision = 1000.0f;
  static constexpr float PrecisionFactor = 0.001f;

  static const VInt3 zero;
  static const VInt3 one;
  static const VInt3 half;
  static const VInt3 forward;
  static const VInt3 up;
  static const VInt3 right;

  constexpr VInt3() = default;
  constexpr VInt3(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}

  // World units to thousandths per component: single-precision product by 1000, rounded to
  // nearest, ties to even. Out-of-range components saturate.
  static VInt3 FromFloat(float wx, float wy, float wz);
  static VInt3 FromVec3(const engine::Vec3& world) { return FromFloat(world.x, world.y, world.z); }

  // Thousandths to world units per component, each * 0.001 in single precision.
  engine::Vec3 vec3() const;

  // Per component round(a * (1 - f)) + round(b * f), each product in single precision and
  // rounded ties to even before the sum. f is not clamped.
  static VInt3 Lerp(const VInt3& a, const VInt3& b, float f);

  // Rescales to the given magnitude in place and returns the result; a zero vector stays zero.
  // Components are scaled by 100 first for precision on short vectors; vectors too long for
  // that step are scaled without it instead of overflowing.
  VInt3 NormalizeTo(int32_t newMagnitude);
  VInt3 Normalize() { return NormalizeTo(1000); }

  // Squared length in 64 bits (exact up to components of 2^31).
  uint64_t sqrMagnitudeUnsigned() const;

  bool IsZero() const { return x == 0 && y == 0 && z == 0; }

  friend constexpr bool operator==(const VInt3&, const VInt3&) = default;
  // Componentwise 32-bit arithmetic, wrapping on overflow.
  friend VInt3 operator+(const VInt3& a, const VInt3& b);
  friend VInt3 operator-(const VInt3& a, const VInt3& b);
  VInt3 operator-() const;
};

inline constexpr VInt3 VInt3::zero{0, 0, 0};
inline constexpr VInt3 VInt3::one{1000, 1000, 1000};
inline constexpr VInt3 VInt3::half{500, 500, 500};
inline constexpr VInt3 VInt3::forward{0, 0, 1000};
inline constexpr VInt3 VInt3::up{0, 1000, 0};
inline constexpr VInt3 VInt3::right{1000, 0, 0};

}  // namespace vornel
