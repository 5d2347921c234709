#include "math/VInt.h"

#include <gtest/gtest.h>

namespace vornel {
namespace {

TEST(VInt, FromFloatRoundsTheSinglePrecisionProductTiesToEven) {
  // 0.0025f * 1000 and 0.0035f * 1000 come out as exact ties in single precision.
  const std::pair<float, int32_t> cases[] = {
      {0.0005f, 0},   {0.0015f, 2},    {0.0025f, 2},      {0.0035f, 4},
      {-0.0025f, -2}, {-0.0035f, -4},  {1.234f, 1234},    {0.0f, 0},
      {-7.5f, -7500}, {2.0004f, 2000}, {1e9f, INT32_MAX}, {-1e9f, INT32_MIN}};
  for (const auto& [units, raw] : cases) EXPECT_EQ(VInt::FromFloat(units).i, raw) << units;
}

TEST(VInt, ToFloatAndLong) {
  // A product by 0.001f, not a division by 1000: 1500 lands one float step above 1.5.
  EXPECT_EQ(VInt(1500).ToFloat(), 1.5000001f);
  EXPECT_EQ(VInt(1000).ToFloat(), 1.0f);
  EXPECT_EQ(VInt(1).ToFloat(), 0.001f);
  EXPECT_EQ(VInt(-2).ToFloat(), -0.002f);
  EXPECT_EQ(VInt(-5).ToLong(), -5);
  EXPECT_EQ(VInt(INT32_MIN).ToLong(), int64_t{INT32_MIN});
  EXPECT_EQ(VInt(42).i, 42);  // raw, not scaled
  EXPECT_LT(VInt(-1), VInt(0));
}

}  // namespace
}  // namespace vornel
