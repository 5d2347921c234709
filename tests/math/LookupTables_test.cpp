/*
 * Pins chosen entries of the sine/cosine, arccosine and arctangent tables, reached through their
 * Get accessors and scaled by 10000. A changed entry here shifts the results of the integer
 * trigonometry that reads it.
 */
#include <gtest/gtest.h>

#include "math/AcosLookupTable.h"
#include "math/Atan2LookupTable.h"
#include "math/SinCosLookupTable.h"

namespace vornel {
namespace {

TEST(SinCosLookupTable, DefiningEntries) {
  const SinCosLookupTable& t = SinCosLookupTable::Get();
  // Index i stands for i / 4096 of a full turn, so 1024 is a quarter turn.
  const std::tuple<int, int, int> cases[] = {
      {0, 0, 10000},    {1, 15, 10000},    {512, 7071, 7071}, {651, 8407, 5415}, {1000, 9993, 368},
      {1024, 10000, 0}, {2048, 0, -10000}, {3072, -10000, 0}, {4095, -15, 10000}};
  for (const auto& [i, s, c] : cases) {
    EXPECT_EQ(t.sin_table[i], s) << i;
    EXPECT_EQ(t.cos_table[i], c) << i;
  }
}

TEST(SinCosLookupTable, QuarterTurnSymmetry) {
  const SinCosLookupTable& t = SinCosLookupTable::Get();
  for (int i = 0; i < SinCosLookupTable::COUNT; ++i) {
    EXPECT_EQ(t.cos_table[i], t.sin_table[(i + 1024) & SinCosLookupTable::MASK]) << i;
    // At i = 0 the mirrored index is 4096, which the mask folds back to 0 and so keeps in bounds.
    EXPECT_EQ(t.sin_table[i], -t.sin_table[(SinCosLookupTable::COUNT - i) & 4095]) << i;
  }
}

TEST(AcosLookupTable, DefiningEntries) {
  const AcosLookupTable& t = AcosLookupTable::Get();
  // Index i stands for the ratio (i - 512) / 512: entry 256 is the arccosine of -0.5.
  const std::pair<int, int> cases[] = {{0, 31416},   {1, 30791},  {256, 20944}, {512, 15708},
                                       {768, 10472}, {1023, 625}, {1024, 0}};
  for (const auto& [i, v] : cases) EXPECT_EQ(t.table[i], v) << i;
}

TEST(Atan2LookupTable, DefiningEntries) {
  const Atan2LookupTable& t = Atan2LookupTable::Get();
  // The row is y and the column x, stored row by row in one flat array.
  auto at = [&](int row, int column) { return t.table[column + Atan2LookupTable::DIM * row]; };
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(0, 127), 0);
  EXPECT_EQ(at(1, 0), 15708);
  EXPECT_EQ(at(127, 127), 7854);
  EXPECT_EQ(at(1, 127), 79);
  EXPECT_EQ(at(127, 1), 15629);
  EXPECT_EQ(at(64, 127), 4668);
}

}  // namespace
}  // namespace vornel
