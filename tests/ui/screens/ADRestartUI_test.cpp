// The second-chance screen in a real battle.
#include <gtest/gtest.h>

#include "battle/fixtures/RunFixture.h"
#include "platform/AdsManager.h"
#include "ui/screens/ADRestartUI.h"

namespace vornel {
namespace {

using P = PropertyTypes;

TEST(ADRestartUITest, TappingWatchAgainWhileTheRevivalRunsRevivesOnce) {
  fixtures::RunFixture run(7, /*adsLoad=*/true);
  ASSERT_TRUE(run.StartRun(1));
  WorldSystem& world = *run.World();
  const int firstPlayer = world.PlayerRole()->UID;
  ASSERT_TRUE(run.StepUntil([] { return UIManager::Instance().GetUI<ADRestartUI>() != nullptr; },
                            200000, [&] { run.ReadDialogue(); }));
  ASSERT_TRUE(run.StepUntil([] { return AdsManager::Instance().HasLoadedAd(); }, 2000));
  ADRestartUI& screen = *UIManager::Instance().GetUI<ADRestartUI>();
  // A quick double tap, and one more a frame later: the ad plays out at once and the
  // revival starts with the first.
  screen.OnClickAd();
  screen.OnClickAd();
  run.StepUntil([] { return false; }, 1);
  if (UIManager::Instance().GetUI<ADRestartUI>() != nullptr) screen.OnClickAd();
  ASSERT_TRUE(run.StepUntil(
      [&] { return world.PlayerRole() != nullptr && world.PlayerRole()->UID != firstPlayer &&
                   UIManager::Instance().GetUI<ADRestartUI>() == nullptr; },
      20000, [&] { run.ReadDialogue(); }));
  run.StepUntil([] { return false; }, 60, [&] { run.ReadDialogue(); });
  EXPECT_EQ(run.run->RestartTime, 2);  // one revival spent
  ASSERT_NE(world.PlayerRole(), nullptr);
  EXPECT_TRUE(world.PlayerRole()->IsAlive);
  EXPECT_EQ(world.PlayerRole()->Properties().GetDynamicProperty(P::Health_Point),
            world.PlayerRole()->Properties().GetProperty(P::Health_Point));
}

}  // namespace
}  // namespace vornel
