/*
 * Drives the booted game into the lobby and compares what the screens show with what the loader
 * and the wallet hold. The first test starts the scene change itself and steps it frame by frame,
 * watching the bar on the way; the other two go through EnterLobby, which ends once the loading
 * screen has closed. The wallet test writes amounts straight into the stored data and sends the
 * refresh messages, so the labels are tested apart from the earning of gold.
 */
#include <gtest/gtest.h>

#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/assets/LoadManager.h"
#include "math/MathUtils.h"
#include "engine/Log.h"
#include "progression/WalletSystem.h"
#include "ui/screens/LoadingUI.h"
#include "ui/screens/LobbyUI.h"
#include "ui/screens/LobbyGame.h"

namespace vornel::test {
namespace {

class LobbyTest : public LobbyGame {
 public:
  // Boots and goes to the lobby the way the start screen does.
  void EnterLobby() {
    Boot();
    ASSERT_TRUE(LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID));
    ASSERT_TRUE(FramesUntil([] { return !LoadManager::Instance().IsLoading(); }));
    ASSERT_TRUE(FramesUntil([this] { return !IsOpen("LoadingUI"); }));
  }
};

TEST_F(LobbyTest, ASceneChangeShowsTheLoadingScreenWithItsProgressUntilTheLobbyIsUp) {
  Boot();
  ASSERT_TRUE(LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID));
  Frames(1);
  auto* loading = UIManager::Instance().GetUI<LoadingUI>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->UIStack, UIStackIndex::StackSystem);
  EXPECT_EQ(TextAt("LoadingUI/Frame/BG/Percent"), "0%");
  // The bar eases toward the loader's figure and never passes it.
  float last = 0.0f;
  // Guards against a bar that never moves: one stuck at 0 would pass the comparisons in the loop,
  // so it must also be seen above 0.2 while the load runs.
  bool rose = false;
  while (LoadManager::Instance().IsLoading()) {
    Frames(1);
    if (auto* screen = UIManager::Instance().GetUI<LoadingUI>()) {
      EXPECT_GE(screen->BarValue(), last);
      EXPECT_LE(screen->BarValue(), screen->Target() + 1e-6f);
      rose = rose || screen->BarValue() > 0.2f;
      last = screen->BarValue();
      const std::string percent = TextAt("LoadingUI/Frame/BG/Percent");
      // The cast cuts the fraction off: a bar at 0.456 must read "45%", not "46%".
      EXPECT_EQ(percent, std::to_string(static_cast<int>(last * 100.0f)) + "%");
    }
  }
  EXPECT_TRUE(rose);
  // Done: the screen fades out and closes; the lobby is open under it.
  EXPECT_TRUE(IsOpen("LobbyUI"));
  EXPECT_TRUE(FramesUntil([this] { return !IsOpen("LoadingUI"); }, 30));
}

TEST_F(LobbyTest, AFreshProfileShowsSixtyOfThirtyStaminaAndZeroGoldWithTheChapterTabOn) {
  EnterLobby();
  EXPECT_EQ(TextAt("LobbyUI/Frame/Top/Stamina/Value"), "60/30");
  EXPECT_EQ(TextAt("LobbyUI/Frame/Top/Gold/Value"), "0");
  EXPECT_EQ(TextAt("LobbyUI/Frame/Top/Diamond/Value"), "0");
  auto* lobby = UIManager::Instance().GetUI<LobbyUI>();
  ASSERT_NE(lobby, nullptr);
  EXPECT_TRUE(lobby->IsTabOn(LobbyUI::Tab::Chapter));
  EXPECT_FALSE(lobby->IsTabOn(LobbyUI::Tab::Shop));
}

TEST_F(LobbyTest, GoldAndDiamondLabelsFollowTheWalletInTheLargeNumberForm) {
  EnterLobby();
  const struct {
    int value;
    // 9999 is where the short form starts, and it is cut, not rounded: 9.999 thousand shows as
    // 9.9. Diamond gets one more than gold, so in the first case gold stays plain at 9998 while
    // diamond is already at 9999.
    const char* shown;
  } cases[] = {{9998, "9998"}, {9999, "9.9<color=FFE700>K</color>"},
               {123456, "123.4<color=FFE700>K</color>"}};
  auto* wallet = Aspect<WalletSystem>();
  ASSERT_NE(wallet, nullptr);
  for (const auto& c : cases) {
    wallet->data.Gold = c.value;
    wallet->data.Diamond = c.value + 1;
    MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_GOLD);
    MsgManager::Instance().SendMessage(MsgDefine::CALLBACK_FRESH_DIAMOND);
    // No frame runs between sending and reading, so the labels must be up to date by the time
    // SendMessage returns.
    EXPECT_EQ(TextAt("LobbyUI/Frame/Top/Gold/Value"), c.shown);
    EXPECT_EQ(TextAt("LobbyUI/Frame/Top/Diamond/Value"), MathUtils::GetHugeValueNum(c.value + 1));
  }
}

}  // namespace
}  // namespace vornel::test
