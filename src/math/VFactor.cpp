/*
 * Fractions are stripped before they are cross-multiplied, which keeps the products small.
 * Comparisons widen those products to 128 bits, while sums stay in 64 bits and strip their result
 * again.
 */
#include "math/VFactor.h"

#include <stdexcept>

#include "math/IntMath.h"
#include "math/Wrap.h"

namespace vornel {

namespace {

__extension__ typedef __int128 Int128;

bool OutsideTenThousand(int64_t v) {
  return v > 10000 || v < -10000;
}

// a + b or a - b over the product of the stripped denominators, stripped again.
VFactor CrossSum(const VFactor& a, const VFactor& b, bool subtract) {
  const VFactor sa = a.stripped();
  const VFactor sb = b.stripped();
  // For 1/2 + 1/2 both products are 2 over a denominator of 4, and 4/4 strips to 1/1.
  const int64_t left = WrapMul(sa.nom, sb.den);
  const int64_t right = WrapMul(sb.nom, sa.den);
  VFactor result{subtract ? WrapSub(left, right) : WrapAdd(left, right), WrapMul(sa.den, sb.den)};
  result.strip();
  return result;
}

}  // namespace

void VFactor::strip() {
  // 0/0 would stay even forever, so a zero numerator skips the halving. 62832/10000 halves four
  // times to 3927/625.
  if (nom != 0) {
    while (((nom | den) & 1) == 0) {
      nom /= 2;
      den /= 2;
    }
  }
  // This step can lose precision: 123457/100003 becomes 12345/10000 and stops there.
  while (OutsideTenThousand(nom) && OutsideTenThousand(den)) {
    nom /= 10;
    den /= 10;
  }
}

int64_t VFactor::integer() const {
  if (den == 0) throw std::domain_error("VFactor::integer: zero denominator");
  // The smallest int64 divided by -1 does not fit and would be undefined, so it wraps instead.
  if (den == -1) return WrapSub(int64_t{0}, nom);
  return nom / den;
}

int64_t VFactor::roundInt() const {
  return IntMath::Divide(nom, den);
}

float VFactor::single() const {
  return static_cast<float>(static_cast<double>(nom) / static_cast<double>(den));
}

bool operator<(const VFactor& a, const VFactor& b) {
  const VFactor sa = a.stripped();
  const VFactor sb = b.stripped();
  // Cross products in 128 bits so that comparing far-apart values cannot wrap.
  const Int128 left = static_cast<Int128>(sa.nom) * sb.den;
  const Int128 right = static_cast<Int128>(sb.nom) * sa.den;
  // Denominators of opposite sign flip the inequality: 1/-2 < 1/3 compares 3 with -2.
  const bool reversed = (sa.den < 0) != (sb.den < 0);
  return reversed ? left > right : left < right;
}

bool operator==(const VFactor& a, const VFactor& b) {
  const VFactor sa = a.stripped();
  const VFactor sb = b.stripped();
  return static_cast<Int128>(sa.nom) * sb.den == static_cast<Int128>(sb.nom) * sa.den;
}

VFactor operator+(const VFactor& a, const VFactor& b) {
  return CrossSum(a, b, false);
}

VFactor operator-(const VFactor& a, const VFactor& b) {
  // Skipping the cross products keeps a 0/0 operand from zeroing the denominator: 0/0 - 1/2 gives
  // -1/2.
  if (a.nom == 0) return {WrapSub(int64_t{0}, b.nom), b.den};
  if (b.nom == 0) return a;
  return CrossSum(a, b, true);
}

}  // namespace vornel
