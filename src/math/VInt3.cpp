/*
 * Converts between float world units and integer thousandths, and adds, blends and rescales such
 * vectors. Sums, differences and negation go through the wrapping helpers, so an overflow still
 * gives defined bits. Rescaling takes an integer root of the 64-bit squared length and divides
 * each component by it.
 */
#include "math/VInt3.h"

#include <cstdlib>

#include "math/IntMath.h"
#include "math/Wrap.h"

namespace vornel {

namespace {

uint64_t Square(int64_t v) {
  // Callers pass values widened to 64 bits, so negating -2^31 is defined. Its square is 2^62, and
  // three of those still fit in the unsigned sum.
  const uint64_t m = static_cast<uint64_t>(v < 0 ? -v : v);
  return m * m;
}

int32_t LerpComponent(int32_t a, int32_t b, float f) {
  const float fromA = static_cast<float>(a) * (1.0f - f);
  const float fromB = static_cast<float>(b) * f;
  return WrapAdd(IntMath::RoundToInt(fromA), IntMath::RoundToInt(fromB));
}

// The scale-by-100 step is only taken when it cannot overflow: each scaled component fits in
// 32 bits and the integer root of the squared sum fits in 32 bits.
constexpr int64_t kMaxScalable = INT32_MAX / 100;
constexpr uint64_t kMaxScaledSquares = (uint64_t{1} << 62) - 1;

}  // namespace

VInt3 VInt3::FromFloat(float wx, float wy, float wz) {
  return {IntMath::RoundToInt(wx * 1000.0f), IntMath::RoundToInt(wy * 1000.0f),
          IntMath::RoundToInt(wz * 1000.0f)};
}

engine::Vec3 VInt3::vec3() const {
  return {static_cast<float>(x) * 0.001f, static_cast<float>(y) * 0.001f,
          static_cast<float>(z) * 0.001f};
}

VInt3 VInt3::Lerp(const VInt3& a, const VInt3& b, float f) {
  return {LerpComponent(a.x, b.x, f), LerpComponent(a.y, b.y, f), LerpComponent(a.z, b.z, f)};
}

uint64_t VInt3::sqrMagnitudeUnsigned() const {
  return Square(x) + Square(y) + Square(z);
}

VInt3 VInt3::NormalizeTo(int32_t newMagnitude) {
  int64_t cx = x;
  int64_t cy = y;
  int64_t cz = z;
  const bool scalable = std::llabs(cx) <= kMaxScalable && std::llabs(cy) <= kMaxScalable &&
                        std::llabs(cz) <= kMaxScalable;
  uint64_t squares = 0;
  if (scalable) {
    // Scaling keeps digits the integer root would lose: (1, 1, 0) sums to 20000 with root 141, so
    // NormalizeTo(1000) gives about 100000 / 141 = 709, where the unscaled root would be 1.
    squares = Square(cx * 100) + Square(cy * 100) + Square(cz * 100);
    if (squares > kMaxScaledSquares) {
      squares = sqrMagnitudeUnsigned();
    } else {
      cx *= 100;
      cy *= 100;
      cz *= 100;
    }
  } else {
    squares = sqrMagnitudeUnsigned();
  }
  // Leaves before the division, since a zero vector would make m zero.
  if (squares == 0) return *this;
  const int64_t m = static_cast<int64_t>(IntMath::Sqrt64(squares));
  // Components and root carry the same scale, so the factor 100 cancels.
  x = static_cast<int32_t>(IntMath::Divide(cx * newMagnitude, m));
  y = static_cast<int32_t>(IntMath::Divide(cy * newMagnitude, m));
  z = static_cast<int32_t>(IntMath::Divide(cz * newMagnitude, m));
  return *this;
}

VInt3 operator+(const VInt3& a, const VInt3& b) {
  return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y), WrapAdd(a.z, b.z)};
}

VInt3 operator-(const VInt3& a, const VInt3& b) {
  return {WrapSub(a.x, b.x), WrapSub(a.y, b.y), WrapSub(a.z, b.z)};
}

VInt3 VInt3::operator-() const {
  return {WrapSub(0, x), WrapSub(0, y), WrapSub(0, z)};
}

}  // namespace vornel
