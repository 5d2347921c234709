// The early/late label on the control screen of a real chapter-1 battle: shown after a block
// only when the player has it on (off by default), and gone again after a moment.
#include "presentation/BlockTimingLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/actions/BlockTiming.h"
#include "battle/fixtures/RunFixture.h"
#include "battle/input/TimingSettings.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/text/TextManager.h"
#include "engine/driver/UiDriver.h"
#include "engine/ui/Text.h"

namespace vornel {
namespace {

constexpr const char* kLabel = "BattleControllUI/Frame/Timing/Label";

void Report(BlockTiming timing) {
  MsgData* msg = MsgData::Obtain();
  msg->arg1 = static_cast<int>(timing.kind);
  msg->arg2 = timing.ms;
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_BLOCK_TIMING, msg);
}

TEST(BlockTimingLabelTest, TheLabelShowsOnlyWhenSwitchedOnAndOnlyForAMoment) {
  fixtures::RunFixture run;
  ASSERT_TRUE(run.StartRun(1));
  engine::UiDriver driver{run.app};
  ASSERT_FALSE(TimingSettings::Current().feedback);  // off in the campaign by default

  Report(BlockTiming{BlockTiming::Kind::Early, 40});
  run.app.Step();
  EXPECT_FALSE(driver.IsActive(kLabel));
  EXPECT_FALSE(driver.IsActive("BattleControllUI/Frame/Timing/Tally"));  // practice only

  TimingSettings::Current().feedback = true;
  Report(BlockTiming{BlockTiming::Kind::Late, 20});
  run.app.Step();
  ASSERT_TRUE(driver.IsActive(kLabel));
  EXPECT_EQ(driver.Find(kLabel)->GetComponent<engine::Text>()->GetText(), "late 20 ms");
  run.app.RunFrames(60);  // a second later
  EXPECT_FALSE(driver.IsActive(kLabel));

  // In the player's language.
  TextManager::SetLanguageType(LanguageType::jp);
  Report(BlockTiming{BlockTiming::Kind::Early, 40});
  run.app.Step();
  EXPECT_EQ(driver.Find(kLabel)->GetComponent<engine::Text>()->GetText(), "40 ms 早い");
  TextManager::SetLanguageType(LanguageType::en);
  TimingSettings::Current() = TimingSettings{};
}

}  // namespace
}  // namespace vornel
