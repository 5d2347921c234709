/*
 * Pins the fixed-point rules of an integer vector in which 1000 raw units make one whole unit.
 * Floats come in multiplied by 1000 and rounded with ties to even, and go back out multiplied by
 * 0.001f. Lerp and NormalizeTo then build on the same integers, so their tables fix the exact
 * rounding as well as the rough result. Expected values are exact, and a change of rounding order
 * shows up as an off-by-one failure.
 */
#include "math/VInt3.h"

#include <gtest/gtest.h>

#include "math/IntMath.h"

namespace vornel {
namespace {

TEST(VInt3, ComponentwiseArithmeticWrapsOnOverflow) {
  EXPECT_EQ(VInt3(1, 2, 3) + VInt3(10, 20, 30), VInt3(11, 22, 33));
  EXPECT_EQ(VInt3(1, 2, 3) - VInt3(10, 20, 30), VInt3(-9, -18, -27));
  EXPECT_EQ(-VInt3(1, -2, 0), VInt3(-1, 2, 0));
  EXPECT_EQ(VInt3(INT32_MAX, 0, 0) + VInt3(1, 0, 0), VInt3(INT32_MIN, 0, 0));
  // INT32_MIN has no positive counterpart in 32 bits, so its negation wraps back to itself.
  EXPECT_EQ(-VInt3(INT32_MIN, 0, 0), VInt3(INT32_MIN, 0, 0));
  EXPECT_FALSE(VInt3(1, 2, 3) == VInt3(1, 2, 4));
}

TEST(VInt3, Constants) {
  EXPECT_EQ(VInt3::forward, VInt3(0, 0, 1000));
  EXPECT_EQ(VInt3::up, VInt3(0, 1000, 0));
  EXPECT_EQ(VInt3::right, VInt3(1000, 0, 0));
  EXPECT_EQ(VInt3::one, VInt3(1000, 1000, 1000));
  EXPECT_EQ(VInt3::half, VInt3(500, 500, 500));
  EXPECT_EQ(VInt3::zero, VInt3());
}

TEST(VInt3, FromFloatRoundsEachComponentTiesToEven) {
  // 0.0025f gives 2.5 and goes to the even 2, while 0.0035f gives 3.5 and goes to the even 4.
  EXPECT_EQ(VInt3::FromFloat(0.0025f, 0.0035f, -1.5f), VInt3(2, 4, -1500));
}

TEST(VInt3, FloatVectorConversionsBothWays) {
  EXPECT_EQ(VInt3::FromVec3({0.0025f, -0.0035f, 12.5f}), VInt3(2, -4, 12500));
  // Products by 0.001f in single precision: 1500 lands one float step above 1.5.
  EXPECT_EQ(VInt3(1500, -1000, 0).vec3(), (engine::Vec3{1.5000001f, -1.0f, 0.0f}));
  // The float error on the way out is far below half a raw unit for these values, so rounding on
  // the way in restores them exactly.
  EXPECT_EQ(VInt3::FromVec3(VInt3(-250, 7, 123456).vec3()), VInt3(-250, 7, 123456));
}

struct LerpCase {
  VInt3 a;
  VInt3 b;
  float f;
  VInt3 expected;
};

// Each component is round(a * (1 - f)) + round(b * f), so equal endpoints need not give themselves
// back: 1 and 1 at 0.5 give 0.
TEST(VInt3, LerpRoundsEachProductBeforeTheSum) {
  const LerpCase cases[] = {
      {{1000, -2000, 7}, {5000, 3000, -9}, 0.0f, {1000, -2000, 7}},
      {{1000, -2000, 7}, {5000, 3000, -9}, 1.0f, {5000, 3000, -9}},
      {{0, 0, 0}, {1000, -1000, 10}, 0.25f, {250, -250, 2}},  // 2.5 -> 2
      {{0, 0, 0}, {1001, 1003, 0}, 0.5f, {500, 502, 0}},      // 500.5 -> 500, 501.5 -> 502
      // Both halves round separately: 0.5 + 0.5 gives 0, not 1.
      {{1, 3, 1}, {1, 3, 3}, 0.5f, {0, 4, 2}},
      // f is not clamped.
      {{0, 0, 0}, {1000, 0, 0}, -0.5f, {-500, 0, 0}},
      {{1000, 0, 0}, {2000, 0, 0}, 2.0f, {3000, 0, 0}},
  };
  for (const LerpCase& c : cases) {
    SCOPED_TRACE(c.f);
    EXPECT_EQ(VInt3::Lerp(c.a, c.b, c.f), c.expected);
  }
}

struct NormalizeCase {
  VInt3 in;
  int32_t magnitude;
  VInt3 expected;
};

// {3000, 0, 4000} has length 5000 and shrinks by five to {600, 0, 800}. The exact answer for {1,
// 1, 1} is 577.35, so 578 pins the integer approximation for short vectors. A negative magnitude
// flips the direction, and a zero vector stays zero.
TEST(VInt3, NormalizeToRescales) {
  const NormalizeCase cases[] = {
      {{0, 0, 0}, 1000, {0, 0, 0}},
      {{3000, 0, 4000}, 1000, {600, 0, 800}},
      {{0, 0, 5}, 1000, {0, 0, 1000}},
      {{1, 1, 1}, 1000, {578, 578, 578}},
      {{-3, 0, 4}, 10, {-6, 0, 8}},
      {{3, 0, 4}, -1000, {-600, 0, -800}},
      // Long vectors skip the precision step instead of overflowing it.
      {{INT32_MAX, 0, 0}, 1000, {1000, 0, 0}},
      {{INT32_MIN, INT32_MIN, INT32_MIN}, 1000, {-577, -577, -577}},
      {{20000000, 20000000, 0}, 1000, {707, 707, 0}},
      {{21474836, -21474836, 21474836}, 1000, {577, -577, 577}},
  };
  for (const NormalizeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    VInt3 v = c.in;
    // NormalizeTo changes the vector in place and also returns the result, so both are compared.
    const VInt3 returned = v.NormalizeTo(c.magnitude);
    EXPECT_EQ(v, c.expected);
    EXPECT_EQ(returned, c.expected);
  }
}

TEST(VInt3, NormalizeIsNormalizeToAThousand) {
  VInt3 v(-7, 0, 24);
  // The length is 25, so each component is multiplied by 1000 / 25 = 40.
  EXPECT_EQ(v.Normalize(), VInt3(-280, 0, 960));
}

}  // namespace
}  // namespace vornel
