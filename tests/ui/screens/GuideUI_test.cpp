/*
 * Runs the lobby guide over the loaded lobby and checks that touches move it on one step at a time
 * without reaching the controls underneath. ShownStep reads the current step from the active step
 * objects, while message listeners note the guide opening and closing.
 */
#include <gtest/gtest.h>

#include "campaign/ChapterSystem.h"
#include "data/assets/LoadManager.h"
#include "engine/scene/Math.h"
#include "ui/screens/GuideUI.h"
#include "ui/screens/LobbyGame.h"
#include "ui/screens/LobbyUI.h"

namespace vornel::test {
namespace {

class GuideTest : public LobbyGame {
 public:
  void EnterLobby() {
    Boot();
    ChapterSystem* chapters = Aspect<ChapterSystem>();
    chapters->data.IsNewer = false;
    chapters->data.HasJudge = true;
    chapters->Save();
    UIManager::Instance().CloseAllUI();
    ASSERT_TRUE(LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID));
    ASSERT_TRUE(FramesUntil([this] { return !LoadManager::Instance().IsLoading() && !IsOpen("LoadingUI"); }));
  }
  // Opened by its screen name and cast, because the name GuideUI_Lobby differs from the class
  // name.
  GuideUI* OpenGuide() {
    auto* guide = dynamic_cast<GuideUI*>(UIManager::Instance().OpenUI("GuideUI_Lobby"));
    EXPECT_NE(guide, nullptr);
    Frames(2);
    return guide;
  }
  // Gives the index of the first active step, or -1 when none is shown.
  int ShownStep() const {
    for (int i = 0; i < 3; ++i) {
      if (Shown("GuideUI_Lobby/Frame/Step" + std::to_string(i))) return i;
    }
    return -1;
  }
};

TEST_F(GuideTest, AThreeStepGuideClosesOnTheThirdTapAndKeepsItsTapsFromTheLobby) {
  EnterLobby();
  // Both listeners must exist before the guide opens, or its opening message would be missed.
  Heard opened(MsgDefine::GUIDE_UI_OPEN);
  Heard closed(MsgDefine::GUIDE_UI_CLOSE);
  GuideUI* guide = OpenGuide();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->StepCount(), 3u);
  EXPECT_EQ(opened.Args().size(), 1u);
  EXPECT_EQ(ShownStep(), 0);
  auto* lobby = UIManager::Instance().GetUI<LobbyUI>();
  ASSERT_NE(lobby, nullptr);
  // The taps land over the tab bar; this guide keeps them to itself.
  TapOutside();
  EXPECT_EQ(ShownStep(), 1);
  TapOutside();
  EXPECT_EQ(ShownStep(), 2);
  EXPECT_TRUE(IsOpen("GuideUI_Lobby"));
  TapOutside();
  EXPECT_FALSE(IsOpen("GuideUI_Lobby"));
  EXPECT_EQ(closed.Args().size(), 1u);
  // A tap let through to the tab bar could have changed the tab; Chapter is still the selected
  // one.
  EXPECT_TRUE(lobby->IsTabOn(LobbyUI::Tab::Chapter));
  EXPECT_FALSE(IsOpen("MissionUI"));
}

TEST_F(GuideTest, ASwipeOverTheGuideAdvancesExactlyOneStep) {
  EnterLobby();
  GuideUI* guide = OpenGuide();
  ASSERT_NE(guide, nullptr);
  // A finger drawn across a region card: the guide's background takes the swipe.
  ASSERT_TRUE(driver.Drag("ChapterUI/Frame/Groups/Group1", engine::Vec2{0.f, 400.f})) << driver.Error();
  driver.Frames(1);
  EXPECT_EQ(ShownStep(), 1);
  // The counter runs one ahead of the step index: step 1 is shown while count is 2.
  EXPECT_EQ(guide->count, 2);
  EXPECT_FALSE(IsOpen("ChapterGroupUI"));
}

}  // namespace
}  // namespace vornel::test
