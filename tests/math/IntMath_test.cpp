/*
 * Checks the integer math helpers against worked values: rounded division, square roots,
 * interpolation by a rational, powers of two, float rounding and table-driven trigonometry. The
 * parameterised suites pair a small case struct with a fixture, and one test body runs each case,
 * trying the narrower overload too where the numbers fit. Trigonometric results are compared as
 * numerators over a fixed denominator of 10000, so 15708 reads as 1.5708 rad. The tests share no
 * state, so their order does not matter.
 */
#include "math/IntMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace vornel {
namespace {

struct DivideCase {
  int64_t a;
  int64_t b;
  int64_t expected;
};

class DivideTest : public ::testing::TestWithParam<DivideCase> {};

TEST_P(DivideTest, RoundsToNearestTiesAwayFromZero) {
  const DivideCase& c = GetParam();
  EXPECT_EQ(IntMath::Divide(c.a, c.b), c.expected);
  // The 32-bit overload runs only when both operands and the quotient fit, so the casts lose
  // nothing. INT32_MIN / 2 qualifies; the INT64 rows go through the 64-bit overload alone.
  if (c.a >= INT32_MIN && c.a <= INT32_MAX && c.b >= INT32_MIN && c.b <= INT32_MAX &&
      c.expected >= INT32_MIN && c.expected <= INT32_MAX) {
    EXPECT_EQ(IntMath::Divide(static_cast<int32_t>(c.a), static_cast<int32_t>(c.b)), c.expected);
  }
}

// 5/2 is 2.5 and goes to 3, -5/2 goes to -3, while 2/-5 is -0.4 and goes to 0. INT32_MAX / 2 is
// 1073741823.5, so it rounds up to 1073741824; adding half the divisor first would already leave
// the 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    Cases, DivideTest,
    ::testing::Values(DivideCase{5, 2, 3}, DivideCase{-5, 2, -3}, DivideCase{1, 3, 0},
                      DivideCase{2, 3, 1}, DivideCase{-7, 2, -4}, DivideCase{7, -2, -4},
                      DivideCase{-7, -2, 4}, DivideCase{0, 5, 0}, DivideCase{6, 4, 2},
                      DivideCase{-6, 4, -2}, DivideCase{3, -5, -1}, DivideCase{2, -5, 0},
                      // The ties rule near the ends of the range must not overflow.
                      DivideCase{INT32_MAX, 2, 1073741824}, DivideCase{INT32_MIN, 2, -1073741824},
                      DivideCase{INT32_MAX, INT32_MAX, 1}, DivideCase{INT32_MAX, 4, 536870912},
                      DivideCase{INT64_MAX, 2, 4611686018427387904},
                      DivideCase{INT64_MIN, 3, -3074457345618258603},
                      DivideCase{INT64_MIN, INT64_MIN, 1}));

TEST(IntMathDivide, AgreesWithTheAddHalfFormulaWhereItCannotOverflow) {
  for (int32_t a = -60; a <= 60; ++a) {
    for (int32_t b = -9; b <= 9; ++b) {
      if (b == 0) continue;
      // s is the sign of the quotient, which makes s * (b / 2) push a away from zero before the
      // truncating division. For 7 / -2: s is -1, b / 2 is -1, so (7 + 1) / -2 = -4. For -5 / 2:
      // (-5 - 1) / 2 = -3.
      const int32_t s = ((a < 0) != (b < 0)) ? -1 : 1;
      EXPECT_EQ(IntMath::Divide(a, b), (a + s * (b / 2)) / b) << a << " / " << b;
    }
  }
}

TEST(IntMathDivide, ZeroDivisorThrows) {
  EXPECT_THROW(IntMath::Divide(3, 0), std::domain_error);
  // The int64_t operands select the 64-bit overload, which has to reject zero just as the 32-bit
  // one does.
  EXPECT_THROW(IntMath::Divide(int64_t{3}, int64_t{0}), std::domain_error);
}

// The true quotient, 2^31 or 2^63, is one more than the type can hold. The built-in division is
// undefined for this pair, so the helper has to handle it apart and give the input back.
TEST(IntMathDivide, SmallestValueByMinusOneWraps) {
  EXPECT_EQ(IntMath::Divide(INT32_MIN, -1), INT32_MIN);
  EXPECT_EQ(IntMath::Divide(INT64_MIN, int64_t{-1}), INT64_MIN);
}

TEST(IntMathDivide, VectorsDivideEachComponent) {
  EXPECT_EQ(IntMath::Divide(VInt3(5, -5, 7), 2), VInt3(3, -3, 4));
  // A negative divisor flips the signs but ties still move away from zero: -2.5 becomes -3, 2.5
  // becomes 3 and -3.5 becomes -4.
  EXPECT_EQ(IntMath::Divide(VInt3(5, -5, 7), int64_t{-2}), VInt3(-3, 3, -4));
  // By the rational 3/4: component * 3 / 4.
  EXPECT_EQ(IntMath::Divide(VInt3(1000, -10, 2), 3, 4), VInt3(750, -8, 2));
  EXPECT_EQ(IntMath::Divide(VInt2(9, -9), 2), VInt2(5, -5));
  EXPECT_EQ(IntMath::Divide(VInt2(9, -9), int64_t{4}), VInt2(2, -2));
  // INT32_MAX * 2 does not fit in 32 bits, so getting the component back unchanged requires the
  // product to be formed in a wider type before dividing.
  EXPECT_EQ(IntMath::Divide(VInt2(INT32_MAX, 1), 2, 2), VInt2(INT32_MAX, 1));
}

// n is the radicand and expected its root rounded down, or 0 for a negative n.
struct SqrtCase {
  int64_t n;
  int64_t expected;
};

class SqrtTest : public ::testing::TestWithParam<SqrtCase> {};

TEST_P(SqrtTest, RoundsDown) {
  const SqrtCase& c = GetParam();
  EXPECT_EQ(IntMath::SqrtLong(c.n), c.expected);
  // Sqrt gives a 32-bit result, so it is compared only when the root fits. The root of INT64_MAX,
  // 3037000499, does not; the saturation test covers it.
  if (c.expected <= INT32_MAX) {
    EXPECT_EQ(IntMath::Sqrt(c.n), c.expected);
  }
}

// Negative inputs yield 0 instead of an error. 2147395600 is 46340 squared, the largest square in
// 32 signed bits, and 4611686014132420609 is INT32_MAX squared, the largest square whose root
// still fits the narrow result.
INSTANTIATE_TEST_SUITE_P(Cases, SqrtTest,
                         ::testing::Values(SqrtCase{0, 0}, SqrtCase{-1, 0}, SqrtCase{INT64_MIN, 0},
                                           SqrtCase{1, 1}, SqrtCase{2, 1}, SqrtCase{3, 1},
                                           SqrtCase{4, 2}, SqrtCase{99, 9}, SqrtCase{100, 10},
                                           SqrtCase{2147395600, 46340},
                                           SqrtCase{4611686014132420609, 2147483647},
                                           SqrtCase{INT64_MAX, 3037000499}));

// For r = 5 the probes are 24, 25 and 35, with roots 4, 5 and 5; r * r + 2 * r is the last value
// before the next square. For large r a double cannot tell r * r - 1 from r * r, so a plain
// floating-point root would fail here. With r = 4294967295 the last probe is exactly UINT64_MAX,
// so nothing wraps.
TEST(IntMathSqrt, IsExactOnEitherSideOfEverySquare) {
  for (uint64_t r : {uint64_t{5}, uint64_t{65535}, uint64_t{65536}, uint64_t{1} << 31,
                     uint64_t{3037000499}, uint64_t{4294967295}}) {
    EXPECT_EQ(IntMath::Sqrt64(r * r), r);
    EXPECT_EQ(IntMath::Sqrt64(r * r - 1), r - 1);
    EXPECT_EQ(IntMath::Sqrt64(r * r + 2 * r), r);
    // The signed variant can take only squares up to INT64_MAX, which leaves out r = 4294967295.
    if (r * r <= static_cast<uint64_t>(INT64_MAX)) {
      EXPECT_EQ(IntMath::SqrtLong(static_cast<int64_t>(r * r)), static_cast<int64_t>(r));
    }
  }
}

TEST(IntMathSqrt, UnsignedVariantsCoverTheirWholeRange) {
  EXPECT_EQ(IntMath::Sqrt32(0u), 0u);
  EXPECT_EQ(IntMath::Sqrt32(99u), 9u);
  // UINT32_MAX is 65536 squared minus 1, so the root must stay at 65535 and not round up.
  EXPECT_EQ(IntMath::Sqrt32(UINT32_MAX), 65535u);
  EXPECT_EQ(IntMath::Sqrt64(UINT64_MAX), 4294967295u);
}

TEST(IntMathSqrt, NarrowResultSaturatesWhenTheRootDoesNotFit) {
  EXPECT_EQ(IntMath::Sqrt(INT64_MAX), INT32_MAX);
  // The root of 2^62 is 2^31, just one above INT32_MAX, which makes it the smallest radicand that
  // has to saturate.
  EXPECT_EQ(IntMath::Sqrt(int64_t{1} << 62), INT32_MAX);
}

TEST(IntMath, ClampAndMax) {
  EXPECT_EQ(IntMath::Clamp(5, 0, 3), 3);
  EXPECT_EQ(IntMath::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(IntMath::Clamp(2, 0, 3), 2);
  EXPECT_EQ(IntMath::Max(-2, -7), -2);
  EXPECT_EQ(IntMath::Max(INT64_MAX, 0), INT64_MAX);
}

TEST(IntMath, LerpByRationalRoundsTheStep) {
  EXPECT_EQ(IntMath::Lerp(0, 10, VFactor(1, 3)), 3);
  EXPECT_EQ(IntMath::Lerp(0, 5, VFactor(1, 2)), 3);
  EXPECT_EQ(IntMath::Lerp(0, -5, VFactor(1, 2)), -3);
  EXPECT_EQ(IntMath::Lerp(10, 0, VFactor(1, 2)), 5);
  EXPECT_EQ(IntMath::Lerp(7, 9, VFactor::zero), 7);
  EXPECT_EQ(IntMath::Lerp(7, 9, VFactor::one), 9);
  // A quarter of the way from 2^40 to 0 removes 2^38 and leaves 3 * 2^38, far outside 32 bits.
  EXPECT_EQ(IntMath::Lerp(int64_t{1} << 40, int64_t{0}, VFactor(1, 4)), int64_t{3} << 38);
}

TEST(IntMath, PowersOfTwo) {
  for (int32_t x : {1, 2, 4, 1024, 1 << 30}) EXPECT_TRUE(IntMath::IsPowerOfTwo(x)) << x;
  // Zero and INT32_MIN both pass the usual x & (x - 1) bit test, so they need a separate check for
  // positive values.
  for (int32_t x : {0, 3, 6, 1023, -4, INT32_MIN}) EXPECT_FALSE(IntMath::IsPowerOfTwo(x)) << x;

  // Inputs of 1 or less give 1, and exact powers stay as they are. 2^30 is the largest power of
  // two in an int32_t, so anything above it throws instead of wrapping.
  const std::pair<int32_t, int32_t> ceilings[] = {
      {-3, 1}, {0, 1}, {1, 1}, {3, 4}, {4, 4}, {5, 8}, {1000, 1024}, {1 << 30, 1 << 30}};
  for (const auto& [x, expected] : ceilings) EXPECT_EQ(IntMath::CeilPowerOfTwo(x), expected) << x;
  EXPECT_THROW(IntMath::CeilPowerOfTwo((1 << 30) + 1), std::overflow_error);
}

TEST(IntMath, RoundToIntTiesToEvenAndSaturates) {
  // Exact halves go to the even neighbour: 2.5 to 2, 3.5 to 4. 0.49999997f and 8388609.0f guard
  // against adding 0.5 and truncating, since in float arithmetic that sum rounds up and gives 1
  // and 8388610. Out-of-range values clamp to the int32_t limits and NaN becomes 0.
  const std::pair<float, int32_t> cases[] = {{2.5f, 2},
                                             {3.5f, 4},
                                             {-2.5f, -2},
                                             {-3.5f, -4},
                                             {0.5f, 0},
                                             {1.5f, 2},
                                             {0.49999997f, 0},
                                             {2.6f, 3},
                                             {-2.6f, -3},
                                             {8388609.0f, 8388609},
                                             {1e10f, INT32_MAX},
                                             {-1e10f, INT32_MIN},
                                             {std::numeric_limits<float>::infinity(), INT32_MAX},
                                             {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(IntMath::RoundToInt(value), expected) << value;
  }
}

// nom / den is the angle in radians; sin and cos are the expected numerators over 10000.
struct AngleCase {
  int64_t nom;
  int64_t den;
  int64_t sin;
  int64_t cos;
};

class SinCosTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(SinCosTest, ReadsTheStepOfTheAngle) {
  const AngleCase& c = GetParam();
  const VFactor s = IntMath::sin(c.nom, c.den);
  const VFactor co = IntMath::cos(c.nom, c.den);
  EXPECT_EQ(s.nom, c.sin);
  EXPECT_EQ(s.den, 10000);
  EXPECT_EQ(co.nom, c.cos);
  EXPECT_EQ(co.den, 10000);
  // The combined call fills both results through its reference parameters and must agree with the
  // two separate calls.
  VFactor both_s;
  VFactor both_c;
  IntMath::sincos(both_s, both_c, c.nom, c.den);
  EXPECT_EQ(both_s.nom, c.sin);
  EXPECT_EQ(both_c.nom, c.cos);
}

// The step is angle * 4096 / (2 pi), truncated toward zero and then masked with 4095. Masking also
// folds negative steps into the table: -0.5 rad gives -325.9, truncated to -325, and -325 + 4096 =
// 3771.
INSTANTIATE_TEST_SUITE_P(
    Cases, SinCosTest,
    ::testing::Values(AngleCase{0, 1, 0, 10000},            // 0
                      AngleCase{15708, 10000, 10000, 0},    // pi/2: step 1024
                      AngleCase{31416, 10000, 0, -10000},   // pi: step 2048
                      AngleCase{-15708, 10000, -10000, 0},  // -pi/2 wraps to step 3072
                      AngleCase{62832, 10000, 0, 10000},    // 2 pi wraps to step 0
                      AngleCase{1, 1, 8407, 5415},          // 1 rad: step 651 (truncated)
                      AngleCase{1571, 1000, 10000, 0},      // step 1024.1 -> 1024
                      AngleCase{-1, 2, -4781, 8783}));      // -0.5 rad: step -325, masked to 3771

TEST(IntMathTrig, AngleInVFactorFormMatchesRawForm) {
  EXPECT_EQ(IntMath::sin(VFactor::pi).nom, 0);
  EXPECT_EQ(IntMath::cos(VFactor::pi).nom, -10000);
}

TEST(IntMathTrig, ZeroDenominatorThrows) {
  EXPECT_THROW(IntMath::sin(1, 0), std::domain_error);
  EXPECT_THROW(IntMath::acos(1, 0), std::domain_error);
}

// The ratio from -1 to 1 maps onto table indices 0 to 1024, so 1/2 reads entry 768, which is
// 10472. Ratios beyond the ends, such as 2/1 and -5/1, are clamped first and give 0 and 31416.
TEST(IntMathTrig, AcosIndexesAndClampsTheRatio) {
  const std::tuple<int64_t, int64_t, int64_t> cases[] = {
      {1, 1, 0},      {-1, 1, 31416}, {0, 1, 15708},  {1, 2, 10472},
      {-1, 2, 20944}, {2, 1, 0},      {-5, 1, 31416}, {500, 1000, 10472}};
  for (const auto& [nom, den, expected] : cases) {
    const VFactor a = IntMath::acos(nom, den);
    EXPECT_EQ(a.nom, expected) << nom << "/" << den;
    EXPECT_EQ(a.den, 10000);
  }
}

TEST(IntMathTrig, Atan2QuadrantsAndAxes) {
  // Each row is y, x, expected. The ratio is looked up on a grid of 127 steps: 3/4 falls on
  // 95/127, whose arctangent is 0.6422 instead of the exact 0.6435. The INT32_MIN rows matter
  // because that value cannot be negated in 32 bits.
  const std::tuple<int32_t, int32_t, int64_t> cases[] = {{0, 0, 0},
                                                         {0, 1, 0},
                                                         {1, 0, 15708},
                                                         {0, -1, 31416},
                                                         {-1, 0, -15708},
                                                         {1, 1, 7854},
                                                         {-1, -1, -23562},
                                                         {1, -1, 23562},
                                                         {-1, 1, -7854},
                                                         {3, 4, 6422},
                                                         {INT32_MIN, INT32_MIN, -23562},
                                                         {INT32_MAX, INT32_MIN, 23562}};
  for (const auto& [y, x, expected] : cases) {
    const VFactor a = IntMath::atan2(y, x);
    EXPECT_EQ(a.nom, expected) << "atan2(" << y << ", " << x << ")";
    EXPECT_EQ(a.den, 10000);
  }
}

TEST(IntMathTrig, Atan2StaysWithinTableResolutionAllAround) {
  // One table step is at most about 1/127 rad, so the error stays below 0.01 rad.
  for (int degrees = -179; degrees <= 180; degrees += 7) {
    const double angle = degrees * std::numbers::pi / 180.0;
    const int32_t x = static_cast<int32_t>(std::lround(std::cos(angle) * 5000));
    const int32_t y = static_cast<int32_t>(std::lround(std::sin(angle) * 5000));
    // The reference angle comes from the rounded x and y, not from degrees, so rounding the inputs
    // does not count toward the table's error.
    const double expected = std::atan2(y, x);
    EXPECT_NEAR(IntMath::atan2(y, x).nom / 10000.0, expected, 0.01) << degrees;
  }
}

}  // namespace
}  // namespace vornel
