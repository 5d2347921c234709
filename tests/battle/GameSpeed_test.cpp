// The game speed assist slows the battle's clock: the same logic frames take more rendered
// frames, in proportion, and the run is marked as assisted.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/fixtures/RunFixture.h"
#include "battle/input/TimingSettings.h"
#include "engine/driver/UiDriver.h"
#include "engine/services/Time.h"

namespace vornel {
namespace {

using fixtures::RunFixture;

struct Played {
  int renderedFrames = 0;
  bool assisted = false;
  float timeScale = 0.0f;
};

// Rendered frames (1/60 s) a real chapter-1 battle takes for 200 logic frames at `speed` %.
Played RenderedFramesFor200LogicFrames(int speed) {
  Played played;
  RunFixture run;  // boots the game, which reads the stored settings
  TimingSettings::Current().gameSpeedPercent = speed;
  if (!run.StartRun(1)) return played;
  played.timeScale = engine::Time::TimeScale();
  BattleManager& battles = BattleManager::Instance();
  const int from = battles.LogicFrameCount();
  run.StepUntil([&] {
    ++played.renderedFrames;
    return battles.LogicFrameCount() >= from + 200;
  });
  played.assisted = run.run->Assisted;
  BattleManager::Instance().EndBattle();
  TimingSettings::Current() = TimingSettings{};
  return played;
}

TEST(GameSpeedTest, SeventyPerCentTakesOneOverPointSevenTimesTheRenderedFrames) {
  const Played full = RenderedFramesFor200LogicFrames(100);
  const Played slow = RenderedFramesFor200LogicFrames(70);
  ASSERT_GT(full.renderedFrames, 0);
  // 200 frames of 30 ms are 6 s: 360 rendered frames at full speed.
  EXPECT_NEAR(full.renderedFrames, 360, 2);
  EXPECT_NEAR(slow.renderedFrames, full.renderedFrames / 0.7, 2);
  EXPECT_FLOAT_EQ(full.timeScale, 1.0f);
  EXPECT_FLOAT_EQ(slow.timeScale, 0.7f);
  EXPECT_FALSE(full.assisted);
  EXPECT_TRUE(slow.assisted);
  // Out of the battle the clock runs at its own pace again.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace vornel

namespace vornel {
namespace {

// The result screen of a run given up at once: marked as assisted only after an easing assist.
TEST(AssistedMarkTest, TheResultScreenMarksARunPlayedWithAWiderWindow) {
  for (const int window : {100, 200}) {
    SCOPED_TRACE(window);
    fixtures::RunFixture run;
    TimingSettings::Current().perfectBlockMs = window;
    ASSERT_TRUE(run.StartRun(1));
    run.World()->GameOver(false);
    engine::UiDriver driver{run.app};
    ASSERT_TRUE(driver.WaitFor("GameOverUI/Frame/Panel/BackBtn", 5000)) << driver.Error();
    EXPECT_EQ(driver.IsActive("GameOverUI/Frame/Panel/Assisted"), window > 100);
    TimingSettings::Current() = TimingSettings{};
  }
}

}  // namespace
}  // namespace vornel
