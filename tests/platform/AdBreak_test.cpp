// The ad break as a player meets it: the real game booted headless over the shipped screens,
// the local network loading at once, and the break's close button tapped through the driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BootFixture.h"
#include "app/GameBase.h"
#include "app/GameRunner.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "engine/app/App.h"
#include "engine/driver/UiDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/services/TempDataDir.h"
#include "engine/ui/ToolkitComponents.h"
#include "platform/AdSettings.h"
#include "platform/AdsManager.h"
#include "platform/GoogleAdmob.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformSDKHandler.h"

namespace vornel {
namespace {

constexpr const char* kBreak = "UIRoot/Canvas/StackSystem/AdBreakUI";

class AdBreakTest : public ::testing::Test {
 protected:
  AdBreakTest() {
    GameRunner::Shutdown();
    engine::RegisterToolkitComponents();
    test::GameBundles::Use();
    AdSettings settings;
    settings.loadDelayMs = 0;
    settings.reportDelayMs = 0;
    settings.watchSeconds = 3;
    AdSettings::Current() = settings;
    app.SetFixedFrameTime(1.0f / 60.0f);
    engine::GameObject::Create("GameBase")->AddComponent<GameBase>();
    MsgManager::Instance().AddObserver(MsgDefine::SYSTEM_ADS_WATCHED,
                                       MsgHandler(this, &AdBreakTest::OnWatched));
  }
  ~AdBreakTest() override {
    GameRunner::Shutdown();
    ConfigManager::SetTextSource({});
    test::GameBundles::Release();
    AdSettings::Current() = AdSettings{};
  }

  void OnWatched(MsgData& msg) { watched.push_back(msg.boolArg); }

  // Boot asked for the first ad; wait until it is ready, then show it.
  void ShowAnAd() {
    auto* adapter =
        dynamic_cast<GoogleAdmob*>(PlatformManager::Instance().CurrenPlatform().GetAdHandler());
    ASSERT_NE(adapter, nullptr);
    adapter->Network().Flush();
    ASSERT_TRUE(driver.Frames(2));
    ASSERT_TRUE(AdsManager::Instance().HasLoadedAd());
    AdsManager::Instance().ShowAd(MsgDefine::ADINFO_LOBBY_DIAMOND);
    ASSERT_TRUE(driver.WaitFor(kBreak, 500)) << driver.Error();
  }
  // Reports come from the network's thread a moment after the break: let them arrive.
  void SettleReports() {
    dynamic_cast<GoogleAdmob*>(PlatformManager::Instance().CurrenPlatform().GetAdHandler())
        ->Network()
        .Flush();
    ASSERT_TRUE(driver.Frames(2));
  }

  engine::testing::TempDataDir dataDir;
  engine::App app;
  engine::UiDriver driver{app};
  std::vector<bool> watched;
};

TEST_F(AdBreakTest, ABreakWatchedToTheEndEarnsTheReward) {
  ShowAnAd();
  ASSERT_TRUE(driver.Wait(2000));
  EXPECT_TRUE(watched.empty());
  EXPECT_TRUE(driver.IsActive(kBreak));
  ASSERT_TRUE(driver.WaitUntil([this] { return !driver.IsActive(kBreak); }, 2000, "break end"))
      << driver.Error();
  SettleReports();
  EXPECT_EQ(watched, std::vector<bool>{true});
}

TEST_F(AdBreakTest, TappingCloseEndsTheBreakWithoutRewardAndTheNextAdLoads) {
  ShowAnAd();
  ASSERT_TRUE(driver.Wait(1000));
  ASSERT_TRUE(driver.Tap(std::string(kBreak) + "/Frame/CloseBtn")) << driver.Error();
  ASSERT_TRUE(driver.WaitUntil([this] { return !driver.IsActive(kBreak); }, 500, "break closed"))
      << driver.Error();
  SettleReports();
  EXPECT_EQ(watched, std::vector<bool>{false});
  SettleReports();
  EXPECT_TRUE(AdsManager::Instance().HasLoadedAd());
}

}  // namespace
}  // namespace vornel
