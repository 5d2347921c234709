/*
 * Checks the rational number type: reduction, comparison, arithmetic, conversion and constants.
 * Several tests compare numerator and denominator separately, because equality goes by value and
 * would accept 8/16 for 1/2. The cases with zero or negative denominators fix behaviour that
 * callers can meet, such as the 0/0 of a default-constructed value.
 */
#include "math/VFactor.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vornel {
namespace {

struct StripCase {
  VFactor in;
  VFactor out;
};

TEST(VFactor, StripHalvesThenDropsDigits) {
  // Both parts are halved while both are even: 123456/100000 is halved five times to 3858/3125. An
  // odd pair that is still too large loses its last decimal digits from both parts, as
  // 123457/100001 becomes 12345/10000, so the value is then only approximate.
  const StripCase cases[] = {
      {{8, 4}, {2, 1}},
      {{0, 8}, {0, 8}},  // a zero keeps its denominator
      {{15, 500}, {15, 500}},
      {{123456, 100000}, {3858, 3125}},
      {{-200000, 300000}, {-6250, 9375}},
      {{123457, 100001}, {12345, 10000}},
      // Digits are dropped only after halving, and the result is not halved again.
      {{-1234567, -7654321}, {-1234, -7654}},
      {{7, 0}, {7, 0}},
      {{40, 0}, {5, 0}},
  };
  for (const StripCase& c : cases) {
    const VFactor s = c.in.stripped();
    EXPECT_EQ(s.nom, c.out.nom) << c.in.nom << "/" << c.in.den;
    EXPECT_EQ(s.den, c.out.den) << c.in.nom << "/" << c.in.den;
  }
}

struct CompareCase {
  VFactor a;
  VFactor b;
  int expected;  // -1: a < b, 0: a == b, 1: a > b
};

TEST(VFactor, ComparisonsAgreeWithTheValues) {
  // Comparison multiplies crosswise. For 1/-2 against 1/3 the products are 3 and -2, which would
  // read as greater, so a single negative denominator has to reverse the result. In the far-apart
  // rows one product is about 10^30, beyond 64 bits.
  const CompareCase cases[] = {
      {{0, 5}, VFactor::zero, 0},
      {{3000, 1000}, {7, 2}, -1},
      {{1, 2}, {2, 4}, 0},
      {{1, 2}, {1, 3}, 1},
      {{1, -2}, {1, 3}, -1},  // one negative denominator reverses the cross product
      {{-1, -2}, {1, 3}, 1},  // two negative denominators do not
      {{1, 3}, {-1, 2}, 1},
      {{-3, 4}, {-1, 2}, -1},
      // Far apart: the cross products exceed 64 bits.
      {{1000000000000000, 1}, {1, 1000000000000001}, 1},
      {{-1000000000000000, 1}, {1, 1000000000000001}, -1},
      // The "no life given" value 0/0 reads as zero.
      {VFactor(), VFactor::zero, 0},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.a.nom << "/" << c.a.den << " vs " << c.b.nom << "/" << c.b.den);
    // All six operators are checked against the one expected sign, so none can disagree with
    // another.
    EXPECT_EQ(c.a < c.b, c.expected < 0);
    EXPECT_EQ(c.a > c.b, c.expected > 0);
    EXPECT_EQ(c.a <= c.b, c.expected <= 0);
    EXPECT_EQ(c.a >= c.b, c.expected >= 0);
    EXPECT_EQ(c.a == c.b, c.expected == 0);
    EXPECT_EQ(c.a != c.b, c.expected != 0);
  }
}

TEST(VFactor, AddAndSubtractOverTheCommonDenominator) {
  // The parts combine as (1 * 3 + 1 * 2) / (2 * 3) = 5/6.
  const VFactor sum = VFactor(1, 2) + VFactor(1, 3);
  EXPECT_EQ(sum.nom, 5);
  EXPECT_EQ(sum.den, 6);
  const VFactor quarterSum = VFactor(1, 4) + VFactor(1, 4);  // 8/16, stripped
  EXPECT_EQ(quarterSum.nom, 1);
  EXPECT_EQ(quarterSum.den, 2);
  const VFactor diff = VFactor(1, 2) - VFactor(1, 3);
  EXPECT_EQ(diff.nom, 1);
  EXPECT_EQ(diff.den, 6);
  const VFactor toZero = VFactor(3, 4) - VFactor(6, 8);
  EXPECT_TRUE(toZero.IsZero());
}

// When either side is zero the other is taken over with its denominator, so 6/8 stays as it is
// instead of becoming 3/4.
TEST(VFactor, SubtractingWithAZeroSideSkipsStripping) {
  const VFactor fromZero = VFactor(0, 1) - VFactor(6, 8);
  EXPECT_EQ(fromZero.nom, -6);
  EXPECT_EQ(fromZero.den, 8);
  const VFactor ofZero = VFactor(6, 8) - VFactor(0, 5);
  EXPECT_EQ(ofZero.nom, 6);
  EXPECT_EQ(ofZero.den, 8);
}

TEST(VFactor, TimerCountsDownInThirtyMillisecondSteps) {
  // A 1 s buff timer loses 30 ms per logic frame and runs out on the 34th frame.
  VFactor life(1, 1);
  int frames = 0;
  // After 33 steps 10 ms remain, still above zero; the 34th leaves -20 ms. The limit of 100 keeps
  // a broken comparison or subtraction from looping forever.
  while (life > VFactor::zero && frames < 100) {
    life -= VFactor(30, 1000);
    ++frames;
  }
  EXPECT_EQ(frames, 34);
  EXPECT_TRUE(life.IsNegative());
}

TEST(VFactor, ConversionsAndSigns) {
  EXPECT_EQ(VFactor(7, 2).integer(), 3);
  // integer() drops the fraction toward zero, so -3.5 gives -3, whereas roundInt() takes ties away
  // from zero and gives -4.
  EXPECT_EQ(VFactor(-7, 2).integer(), -3);
  EXPECT_EQ(VFactor(7, -2).integer(), -3);
  EXPECT_EQ(VFactor(INT64_MIN, -1).integer(), INT64_MIN);
  EXPECT_EQ(VFactor(7, 2).roundInt(), 4);
  EXPECT_EQ(VFactor(-7, 2).roundInt(), -4);
  EXPECT_EQ(VFactor(1, 3).roundInt(), 0);
  EXPECT_EQ(VFactor(1, 3).single(), 0.33333334f);
  EXPECT_EQ(VFactor::pi.single(), 3.1416f);

  // A default value is 0/0. It compares equal to zero, but converting it to an integer throws.
  EXPECT_THROW(VFactor().integer(), std::domain_error);
  EXPECT_THROW(VFactor().roundInt(), std::domain_error);

  EXPECT_TRUE(VFactor(1, 2).IsPositive());
  // The sign comes from both parts together, so two negatives make a positive value and a zero
  // numerator is neither.
  EXPECT_TRUE(VFactor(-1, -2).IsPositive());
  EXPECT_FALSE(VFactor(-1, 2).IsPositive());
  EXPECT_FALSE(VFactor(0, 2).IsPositive());
  EXPECT_TRUE(VFactor(1, -2).IsNegative());
  EXPECT_FALSE(VFactor(-1, -2).IsNegative());
  EXPECT_FALSE(VFactor(0, -2).IsNegative());
  EXPECT_TRUE(VFactor(0, 7).IsZero());
}

TEST(VFactor, Constants) {
  EXPECT_EQ(VFactor::MaxValue.nom, 16777215);
  EXPECT_EQ(VFactor::MaxValue.den, 1);
  EXPECT_EQ(VFactor::twoPi.nom, 62832);
  EXPECT_EQ(VFactor::twoPi.den, 10000);
  // Equality goes by value, so 5/5 matches without being reduced.
  EXPECT_EQ(VFactor::one, VFactor(5, 5));
}

}  // namespace
}  // namespace vornel
