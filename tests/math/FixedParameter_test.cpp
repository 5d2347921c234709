/*
 * Pins both results of GetPriceColor: a pale cream for true and pure red for false, both fully
 * opaque.
 */
#include "math/FixedParameter.h"

#include <gtest/gtest.h>

namespace vornel {
namespace {

TEST(FixedParameter, PriceColourShowsWhetherThePlayerCanPay) {
  EXPECT_EQ(FixedParameter::GetPriceColor(true),
            (engine::Color{0.91015625f, 0.86328125f, 0.6875f, 1.0f}));
  EXPECT_EQ(FixedParameter::GetPriceColor(false), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace vornel
