/*
 * Integer and fixed-point maths whose fractions are VFactor pairs of nom and den. The rounding
 * Divide is the base for the vector overloads, Lerp, acos and atan2. Trigonometry reduces its
 * arguments to a table index and returns the entry over a fixed denominator. Products go through
 * the Wrap helpers, so an oversized one wraps instead of being undefined, and a zero divisor
 * throws std::domain_error.
 */
#include "math/IntMath.h"

#include <cmath>
#include <stdexcept>

#include "math/AcosLookupTable.h"
#include "math/Atan2LookupTable.h"
#include "math/SinCosLookupTable.h"
#include "math/Wrap.h"

namespace vornel {

namespace {

// Negating in unsigned arithmetic also covers INT64_MIN, which has no positive int64_t
// counterpart.
uint64_t Magnitude(int64_t v) {
  return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// 2 pi in ten-thousandths: the nom of VFactor::twoPi.
constexpr int64_t kTwoPiNom = 62832;

// Integer square root, two bits per step; exact for every unsigned input.
template <typename U>
U DigitSqrt(U n) {
  U root = 0;
  U bit = U{1} << (sizeof(U) * 8 - 2);
  while (bit > n) bit >>= 2;
  // For n = 10, bit 4 leaves n = 6 and root = 4, then bit 1 leaves n = 1 and root = 3, the floor
  // of the root.
  while (bit != 0) {
    if (n >= root + bit) {
      n -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return root;
}

int32_t SinCosIndex(int64_t nom, int64_t den) {
  const int64_t divisor = WrapMul(den, kTwoPiNom);
  // Also catches a nonzero `den` whose product wraps to zero. The product is even, so it can never
  // be -1 and the division below cannot overflow.
  if (divisor == 0) throw std::domain_error("IntMath: angle with a zero denominator");
  const int64_t index = WrapMul(nom, SinCosLookupTable::NOM_MUL) / divisor;
  return static_cast<int32_t>(index & SinCosLookupTable::MASK);
}

}  // namespace

int32_t IntMath::Divide(int32_t a, int32_t b) {
  return static_cast<int32_t>(Divide(static_cast<int64_t>(a), static_cast<int64_t>(b)));
}

int64_t IntMath::Divide(int64_t a, int64_t b) {
  if (b == 0) throw std::domain_error("IntMath::Divide: division by zero");
  // INT64_MIN / -1 would overflow; the wrapping subtraction gives INT64_MIN back.
  if (b == -1) return WrapSub(int64_t{0}, a);
  // Rounding on the remainder rather than adding b/2 first keeps the sum from overflowing;
  // for every input where the sum fits both forms agree.
  int64_t q = a / b;
  const uint64_t r = Magnitude(a % b);
  const uint64_t mb = Magnitude(b);
  // Tests 2r >= |b| without doubling r, so halves round away from zero: 7 / 2 gives 4 and -7 / 2
  // gives -4. The sign comes from the operands because q may be 0, as in -1 / 2, which gives -1.
  if (r >= mb - r) q += ((a < 0) != (b < 0)) ? -1 : 1;
  return q;
}

VInt3 IntMath::Divide(const VInt3& a, int32_t b) {
  return Divide(a, int64_t{b});
}

VInt3 IntMath::Divide(const VInt3& a, int64_t b) {
  return {static_cast<int32_t>(Divide(int64_t{a.x}, b)),
          static_cast<int32_t>(Divide(int64_t{a.y}, b)),
          static_cast<int32_t>(Divide(int64_t{a.z}, b))};
}

// Multiplies before dividing, so each component is rounded only once.
VInt3 IntMath::Divide(const VInt3& a, int64_t m, int64_t b) {
  return {static_cast<int32_t>(Divide(WrapMul(int64_t{a.x}, m), b)),
          static_cast<int32_t>(Divide(WrapMul(int64_t{a.y}, m), b)),
          static_cast<int32_t>(Divide(WrapMul(int64_t{a.z}, m), b))};
}

VInt2 IntMath::Divide(const VInt2& a, int32_t b) {
  return Divide(a, int64_t{b});
}

VInt2 IntMath::Divide(const VInt2& a, int64_t b) {
  return {static_cast<int32_t>(Divide(int64_t{a.x}, b)),
          static_cast<int32_t>(Divide(int64_t{a.y}, b))};
}

VInt2 IntMath::Divide(const VInt2& a, int64_t m, int64_t b) {
  return {static_cast<int32_t>(Divide(WrapMul(int64_t{a.x}, m), b)),
          static_cast<int32_t>(Divide(WrapMul(int64_t{a.y}, m), b))};
}

uint64_t IntMath::Sqrt64(uint64_t n) {
  return DigitSqrt(n);
}

uint32_t IntMath::Sqrt32(uint32_t n) {
  return DigitSqrt(n);
}

int64_t IntMath::SqrtLong(int64_t n) {
  if (n <= 0) return 0;
  return static_cast<int64_t>(Sqrt64(static_cast<uint64_t>(n)));
}

int32_t IntMath::Sqrt(int64_t n) {
  const int64_t root = SqrtLong(n);
  // Roots of large 64-bit inputs reach about 3.04 billion, hence the saturation.
  return root > INT32_MAX ? INT32_MAX : static_cast<int32_t>(root);
}

int64_t IntMath::Clamp(int64_t value, int64_t min, int64_t max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int64_t IntMath::Max(int64_t a, int64_t b) {
  return a > b ? a : b;
}

int32_t IntMath::Lerp(int32_t a, int32_t b, const VFactor& f) {
  return static_cast<int32_t>(Lerp(int64_t{a}, int64_t{b}, f));
}

int64_t IntMath::Lerp(int64_t a, int64_t b, const VFactor& f) {
  // `f` is not clamped, so a factor outside 0 to 1 extrapolates. From 10 to 15 by 1/2 the step 2.5
  // rounds to 3, giving 13.
  return WrapAdd(a, Divide(WrapMul(WrapSub(b, a), f.nom), f.den));
}

bool IntMath::IsPowerOfTwo(int32_t x) {
  return x > 0 && (x & (x - 1)) == 0;
}

int32_t IntMath::CeilPowerOfTwo(int32_t x) {
  if (x <= 1) return 1;
  if (x > (1 << 30)) throw std::overflow_error("IntMath::CeilPowerOfTwo: no int power of two");
  // Subtracting one first keeps exact powers: 8 becomes 7 and returns to 8, while 9 becomes 8,
  // fills to 15 and ends at 16.
  uint32_t v = static_cast<uint32_t>(x) - 1;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int32_t>(v + 1);
}

int32_t IntMath::RoundToInt(float value) {
  // NaN fails both range checks below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  // Ties to even without depending on the floating-point environment's rounding mode.
  float rounded = std::round(value);
  // For 2.5, std::round gives 3 and this line turns it into 2; 3.5 stays 4.
  if (std::fabs(rounded - value) == 0.5f) rounded = 2.0f * std::round(value * 0.5f);
  return static_cast<int32_t>(rounded);
}

VFactor IntMath::sin(int64_t nom, int64_t den) {
  return {SinCosLookupTable::Get().sin_table[SinCosIndex(nom, den)], SinCosLookupTable::FACTOR};
}

VFactor IntMath::cos(int64_t nom, int64_t den) {
  return {SinCosLookupTable::Get().cos_table[SinCosIndex(nom, den)], SinCosLookupTable::FACTOR};
}

void IntMath::sincos(VFactor& s, VFactor& c, int64_t nom, int64_t den) {
  const int32_t index = SinCosIndex(nom, den);
  const SinCosLookupTable& table = SinCosLookupTable::Get();
  s = {table.sin_table[index], SinCosLookupTable::FACTOR};
  c = {table.cos_table[index], SinCosLookupTable::FACTOR};
}

VFactor IntMath::acos(int64_t nom, int64_t den) {
  const int64_t offset = Divide(WrapMul(nom, int64_t{AcosLookupTable::HALF_COUNT}), den);
  // 1/2 gives offset 256 and index 768, which holds 10472. Ratios beyond -1 or 1 clamp to the end
  // entries.
  const int64_t index =
      Clamp(WrapAdd(int64_t{AcosLookupTable::HALF_COUNT}, offset), 0, AcosLookupTable::COUNT);
  return {AcosLookupTable::Get().table[index], 10000};
}

VFactor IntMath::atan2(int32_t y, int32_t x) {
  // Widened before negation so that INT32_MIN has a magnitude.
  const int64_t ax = x < 0 ? -int64_t{x} : int64_t{x};
  const int64_t ay = y < 0 ? -int64_t{y} : int64_t{y};
  const int64_t m = ax > ay ? ax : ay;
  // The origin has no direction; it reads as angle 0, like the table's own (0, 0) entry.
  if (m == 0) return {0, 10000};
  constexpr int64_t dim = Atan2LookupTable::DIM;
  // The longer side becomes 127 and the other keeps its proportion: x = 3, y = 4 reads column 95,
  // row 127.
  const int64_t column = Divide((dim - 1) * ax, m);
  const int64_t row = Divide((dim - 1) * ay, m);
  int64_t t = Atan2LookupTable::Get().table[column + dim * row];
  // Together with the sign below this unfolds the quadrants: x = -1, y = 1 reads 7854, becomes
  // -23562 and returns 23562, or 3 pi / 4.
  if (x < 0) t -= 31416;
  const bool sameSign = (x < 0) == (y < 0);
  return {sameSign ? t : -t, 10000};
}

}  // namespace vornel
