/*
 * Checks the random helpers, range tests and shortened number text. The random helpers draw from
 * one shared generator, so the fixture seeds it before each test and resets it afterwards to make
 * results repeatable. Where the exact sequence does not matter, tests sample many draws and check
 * bounds and the set of values seen.
 */
#include "math/MathUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "engine/services/Random.h"

namespace vornel {
namespace {

class MathUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::Seed(20261223); }
  void TearDown() override { engine::Random::Reset(); }
};

TEST_F(MathUtilsTest, RandomFRTSpreadsWithinThePercentage) {
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    // Ten percent of 1000 allows 900 to 1100, which is 201 integers; more than 100 distinct ones
    // in 2000 draws rules out a narrow or constant result.
    const int32_t v = MathUtils::RandomFRT(1000, 0.1f);
    ASSERT_GE(v, 900);
    ASSERT_LE(v, 1100);
    seen.insert(v);
  }
  EXPECT_GT(seen.size(), 100u);  // a real spread, not one value
  for (int32_t v : {0, 7, -250, 123456}) EXPECT_EQ(MathUtils::RandomFRT(v, 0.0f), v);
}

TEST_F(MathUtilsTest, RandomDrawsComeFromTheSharedSource) {
  std::vector<int32_t> first;
  for (int i = 0; i < 20; ++i) first.push_back(MathUtils::RandomFRT(5000, 0.2f));
  // Reseeding must replay the same 20 values, which holds only if the helper keeps no generator of
  // its own.
  engine::Random::Seed(20261223);
  std::vector<int32_t> again;
  for (int i = 0; i < 20; ++i) again.push_back(MathUtils::RandomFRT(5000, 0.2f));
  EXPECT_EQ(first, again);
}

TEST_F(MathUtilsTest, RandomCeilingAddsBelowTheCeiling) {
  std::set<int32_t> seen;
  // The ceiling is exclusive: 3 adds 0, 1 or 2. Ceilings of 1 and 0 therefore both add nothing.
  for (int i = 0; i < 500; ++i) seen.insert(MathUtils::RandomCeilingRT(10, 3));
  EXPECT_EQ(seen, (std::set<int32_t>{10, 11, 12}));
  EXPECT_EQ(MathUtils::RandomCeilingRT(10, 1), 10);
  EXPECT_EQ(MathUtils::RandomCeilingRT(10, 0), 10);
}

TEST_F(MathUtilsTest, RandomByWeightFollowsTheRunningSum) {
  const std::array<int32_t, 3> zeros{0, 0, 0};
  // With all weights zero no entry can be reached by weight, and the last index is returned; an
  // empty list gives -1.
  EXPECT_EQ(MathUtils::RandomByWeight(zeros), 2);
  EXPECT_EQ(MathUtils::RandomByWeight({}), -1);
  const std::array<int32_t, 3> onlyMiddle{0, 5, 0};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(MathUtils::RandomByWeight(onlyMiddle), 1);

  const std::array<int32_t, 3> weights{1, 0, 3};
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 4000; ++i) ++counts[MathUtils::RandomByWeight(weights)];
  EXPECT_EQ(counts[1], 0);
  // Weight 1 out of 4 predicts 1000 of 4000 draws. The bounds lie about seven standard deviations
  // away, so another seed would hardly fail them.
  EXPECT_GT(counts[0], 800);
  EXPECT_LT(counts[0], 1200);
  EXPECT_EQ(counts[0] + counts[2], 4000);
}

TEST_F(MathUtilsTest, RandomInArrayPicksAnElement) {
  std::vector<int> items{4, 8, 15};
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(MathUtils::RandomInList(items));
  EXPECT_EQ(seen, (std::set<int>{4, 8, 15}));
  const std::array<const char*, 1> one{"only"};
  EXPECT_STREQ(MathUtils::RandomInArray(one), "only");
  // It hands back the element itself, not a copy.
  std::vector<int> single{1};
  MathUtils::RandomInList(single) = 9;
  EXPECT_EQ(single[0], 9);
  const std::vector<int> empty;
  EXPECT_THROW(MathUtils::RandomInList(empty), std::out_of_range);
}

TEST_F(MathUtilsTest, RandomSortSwapsEachIndexWithAUniformOne) {
  std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<int> expected = items;
  engine::Random::Seed(77);
  for (size_t i = 0; i < expected.size(); ++i) {
    // Each index swaps with one drawn from the whole range 0 to 9, not just from the remaining
    // tail. The test repeats the draws from the same seed, so an extra, missing or reordered draw
    // in the helper changes the outcome.
    std::swap(expected[i], expected[engine::Random::Range(0, 10)]);
  }
  engine::Random::Seed(77);
  MathUtils::RandomSortList(items);
  EXPECT_EQ(items, expected);
  EXPECT_NE(items, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  std::array<int, 0> none{};
  MathUtils::RandomSortArray(none);  // nothing to do, nothing drawn
}

TEST(MathUtils, ValueInRangeIncludesBothEnds) {
  // Bounds given in reverse are not swapped, so 7 is outside 9 to 5.
  const std::tuple<int, int, int, bool> cases[] = {
      {5, 5, 9, true}, {9, 5, 9, true}, {4, 5, 9, false}, {10, 5, 9, false}, {7, 9, 5, false}};
  for (const auto& [v, lo, hi, inside] : cases) {
    EXPECT_EQ(MathUtils::ValueInRange(v, lo, hi), inside) << v;
  }
  EXPECT_TRUE(MathUtils::ValueInRangeCenter(8, 10, 2));
  EXPECT_TRUE(MathUtils::ValueInRangeCenter(12, 10, 2));
  EXPECT_FALSE(MathUtils::ValueInRangeCenter(13, 10, 2));
  EXPECT_TRUE(MathUtils::ValueInRangeCenter(0.5f, 0.0f, 0.5f));
}

TEST(MathUtils, GetHugeValueNum) {
  const std::string k = "<color=FFE700>K</color>";
  // Shortening starts at 9999, not 10000. The value is divided by 1000 and cut, not rounded, to
  // one decimal: 9999 gives 9.9 and 123456 gives 123.4. A zero decimal is dropped, so 10099 gives
  // 10. Negative values are left unshortened.
  const std::pair<int64_t, std::string> cases[] = {
      {0, "0"},
      {9998, "9998"},
      {9999, "9.9" + k},
      {10000, "10" + k},
      {10099, "10" + k},
      {123456, "123.4" + k},
      {1000000, "1000" + k},
      {2147483647, "2147483.5" + k},  // the nearest float to 2147483.6
      {-50000, "-50000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(MathUtils::GetHugeValueNum(value), text);
}

}  // namespace
}  // namespace vornel
