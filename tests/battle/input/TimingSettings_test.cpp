// The timing choices as kept in the preferences: neutral when missing, values out of range
// brought to the nearest allowed one, and what is stored read back.
#include "battle/input/TimingSettings.h"

#include <gtest/gtest.h>

#include "engine/services/Prefs.h"
#include "engine/services/TempDataDir.h"

namespace vornel {
namespace {

TEST(TimingSettingsTest, MissingValuesAreNeutralAndStrayOnesComeToTheNearestAllowed) {
  engine::testing::TempDataDir folder;
  engine::Prefs::Reset();
  const TimingSettings none = TimingSettings::FromPrefs();
  EXPECT_EQ(none.inputOffsetMs, 0);
  EXPECT_EQ(none.gameSpeedPercent, 100);
  EXPECT_EQ(none.perfectBlockMs, 100);
  EXPECT_FALSE(none.feedback);
  EXPECT_FALSE(none.Assisted());

  const struct {
    int offset, speed, window;
    int offsetRead, speedRead, windowRead;
  } cases[] = {
      {60, 70, 150, 60, 70, 150},
      {400, 76, 180, 150, 70, 200},
      {-999, 93, 20, -150, 100, 100},
      {-20, 0, 175, -20, 70, 150},  // a tie between 150 and 200 goes to the first
  };
  for (const auto& c : cases) {
    engine::Prefs::SetInt(TimingSettings::OffsetKey, c.offset);
    engine::Prefs::SetInt(TimingSettings::SpeedKey, c.speed);
    engine::Prefs::SetInt(TimingSettings::WindowKey, c.window);
    const TimingSettings read = TimingSettings::FromPrefs();
    EXPECT_EQ(read.inputOffsetMs, c.offsetRead) << c.offset;
    EXPECT_EQ(read.gameSpeedPercent, c.speedRead) << c.speed;
    EXPECT_EQ(read.perfectBlockMs, c.windowRead) << c.window;
  }

  TimingSettings chosen;
  chosen.inputOffsetMs = 45;
  chosen.gameSpeedPercent = 85;
  chosen.perfectBlockMs = 200;
  chosen.feedback = true;
  chosen.Store();
  const TimingSettings back = TimingSettings::FromPrefs();
  EXPECT_EQ(back.inputOffsetMs, 45);
  EXPECT_EQ(back.gameSpeedPercent, 85);
  EXPECT_EQ(back.perfectBlockMs, 200);
  EXPECT_TRUE(back.feedback);
  EXPECT_TRUE(back.Assisted());
  engine::Prefs::Reset();
}

}  // namespace
}  // namespace vornel
