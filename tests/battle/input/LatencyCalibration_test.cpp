// The calibration's arithmetic: taps measured against the nearest beat, their median, and
// the clamp to the allowed input offset.
#include "battle/input/LatencyCalibration.h"

#include <gtest/gtest.h>

#include <vector>

namespace vornel {
namespace {

TEST(LatencyCalibrationTest, TheMedianOfTheTapsOffsetsAgainstTheNearestBeatIsTheOffset) {
  const struct {
    const char* name;
    std::vector<double> offsetsMs;  // each tap's offset from its beat
    int expected;
  } cases[] = {
      {"all 60 ms late", {60, 60, 60, 60, 60, 60, 60, 60, 60, 60}, 60},
      {"early", {-40, -35, -45, -40, -40, -38, -42, -40, -40, -41}, -40},
      {"two wild taps do not move it", {50, 52, 48, 50, 330, -300, 50, 49, 51, 50}, 50},
      {"even count: the middle two averaged", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 55},
      {"clamped late", {200, 210, 220, 200, 205, 215, 200, 200, 210, 220}, 150},
      {"clamped early", {-200, -210, -220, -200, -205, -215, -200, -200, -210, -220}, -150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LatencyCalibration calibration(3.0);
    for (std::size_t i = 0; i < c.offsetsMs.size(); ++i) {
      // Beat i + 2, so taps far off still find their own beat.
      const int beat = static_cast<int>(i) + 2;
      EXPECT_TRUE(calibration.Tap(calibration.BeatTime(beat) + c.offsetsMs[i] / 1000.0));
    }
    EXPECT_TRUE(calibration.Done());
    EXPECT_EQ(calibration.OffsetMs(), c.expected);
  }
}

TEST(LatencyCalibrationTest, TapsBeforeTheBeatOrAfterTheTenthAreNotCounted) {
  LatencyCalibration calibration(0.0);
  EXPECT_EQ(calibration.BeatAt(LatencyCalibration::LeadSeconds - 0.01), -1);
  EXPECT_EQ(calibration.BeatAt(LatencyCalibration::LeadSeconds), 0);
  EXPECT_FALSE(calibration.Tap(0.1));  // long before the first beat
  EXPECT_EQ(calibration.OffsetMs(), 0);
  for (int i = 0; i < LatencyCalibration::Taps; ++i) calibration.Tap(calibration.BeatTime(i) + 0.02);
  EXPECT_FALSE(calibration.Tap(calibration.BeatTime(11)));
  EXPECT_EQ(calibration.TapCount(), LatencyCalibration::Taps);
  EXPECT_EQ(calibration.OffsetMs(), 20);
}

}  // namespace
}  // namespace vornel
