/*
 * Adds, subtracts and negates each component through the Wrap helpers, with negation done as zero
 * minus the component.
 */
#include "math/VInt2.h"

#include "math/Wrap.h"

namespace vornel {

VInt2 operator+(const VInt2& a, const VInt2& b) {
  return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y)};
}

VInt2 operator-(const VInt2& a, const VInt2& b) {
  return {WrapSub(a.x, b.x), WrapSub(a.y, b.y)};
}

VInt2 VInt2::operator-() const {
  return {WrapSub(0, x), WrapSub(0, y)};
}

}  // namespace vornel
