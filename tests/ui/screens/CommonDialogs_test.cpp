/*
 * Opens the shared modal screens in the booted game, one at a time, and checks what their buttons
 * and callbacks do to them. A test opens a screen through the UI manager, sets up its texts and
 * callbacks, then taps controls by path or lets frames pass. The callbacks count into locals of
 * the test by reference, so a screen must have finished with them before the test body ends.
 */
#include <gtest/gtest.h>

#include "ui/screens/CommonConfirmUI.h"
#include "ui/screens/CommonDescUI.h"
#include "ui/screens/LobbyGame.h"
#include "ui/screens/ResourceDialogUI.h"
#include "ui/screens/WaittingUI.h"

namespace vornel::test {
namespace {

class CommonDialogsTest : public LobbyGame {
 public:
  CommonDialogsTest() { Boot(); }
  template <typename T>
  T* Open() {
    auto* screen = UIManager::Instance().OpenUI<T>();
    EXPECT_NE(screen, nullptr);
    Frames(10);  // past the modal fade-in
    return screen;
  }
};

TEST_F(CommonDialogsTest, AConfirmationCallbackReturningFalseKeepsTheDialogOpen) {
  auto* dialog = Open<CommonConfirmUI>();
  ASSERT_NE(dialog, nullptr);
  int oks = 0;
  dialog->Setup2ButtonDialog("Sell?", "All of it", [&] { ++oks; return false; }, nullptr);
  EXPECT_EQ(TextAt("CommonConfirmUI/Frame/Panel/OkBtn/Label"), "OK");
  EXPECT_EQ(TextAt("CommonConfirmUI/Frame/Panel/CancelBtn/Label"), "Cancel");
  Tap("CommonConfirmUI/Frame/Panel/OkBtn");
  // The second tap shows that a refused close leaves the button and its callback usable, so oks
  // reaches 2.
  Tap("CommonConfirmUI/Frame/Panel/OkBtn");
  EXPECT_EQ(oks, 2);
  EXPECT_TRUE(IsOpen("CommonConfirmUI"));
  // No callback: the button just closes.
  Tap("CommonConfirmUI/Frame/Panel/CancelBtn");
  EXPECT_FALSE(IsOpen("CommonConfirmUI"));
}

TEST_F(CommonDialogsTest, AOneButtonDialogHidesCancelAndClosesWhenItsCallbackAgrees) {
  auto* dialog = Open<CommonConfirmUI>();
  ASSERT_NE(dialog, nullptr);
  bool asked = false;
  dialog->Setup1ButtonDialog("Notice", "Saved", "Fine", [&] { asked = true; return true; });
  EXPECT_FALSE(Shown("CommonConfirmUI/Frame/Panel/CancelBtn"));
  EXPECT_EQ(TextAt("CommonConfirmUI/Frame/Panel/OkBtn/Label"), "Fine");
  EXPECT_EQ(TextAt("CommonConfirmUI/Frame/Panel/Title"), "Notice");
  Tap("CommonConfirmUI/Frame/Panel/OkBtn");
  EXPECT_TRUE(asked);
  EXPECT_FALSE(IsOpen("CommonConfirmUI"));
}

TEST_F(CommonDialogsTest, TheDescriptionTurnsBackslashNIntoLineBreaksAndClosesOnATapOutside) {
  auto* desc = Open<CommonDescUI>();
  ASSERT_NE(desc, nullptr);
  // The literal holds a backslash and an n as two characters, 8 in all; the screen has to show 7,
  // with one real line break.
  desc->SetUp("Poise", "one\\ntwo");
  EXPECT_EQ(TextAt("CommonDescUI/Frame/Panel/Desc"), "one\ntwo");
  TapOutside();
  EXPECT_FALSE(IsOpen("CommonDescUI"));
}

TEST_F(CommonDialogsTest, TheResourceDialogRunsItsActionOnConfirmOnlyAndClosesEitherWay) {
  const struct {
    const char* button;
    int runs;
  } cases[] = {{"ConfirmBtn", 1}, {"CloseBtn", 0}};
  for (const auto& c : cases) {
    auto* dialog = Open<ResourceDialogUI>();
    ASSERT_NE(dialog, nullptr);
    int runs = 0;
    dialog->Setup("Stamina", "Refill?", "Refill", 50, [&] { ++runs; });
    EXPECT_EQ(TextAt("ResourceDialogUI/Frame/Panel/ConfirmBtn/Label"), "Refill");
    Tap(std::string("ResourceDialogUI/Frame/Panel/") + c.button);
    EXPECT_EQ(runs, c.runs) << c.button;
    EXPECT_FALSE(IsOpen("ResourceDialogUI")) << c.button;
    // The screen counts as closed while it is still fading, so the next pass waits before opening
    // it again.
    WaitGone("ResourceDialogUI");
  }
}

TEST_F(CommonDialogsTest, TheWaitingScreenRunsItsTimeoutAfterItsLifetimeAndCloses) {
  auto* waiting = Open<WaittingUI>();
  ASSERT_NE(waiting, nullptr);
  int timeouts = 0;
  waiting->Setup(1.0f, [&] { ++timeouts; });
  Frames(25);  // 0.83 s at 30 frames a second
  EXPECT_EQ(timeouts, 0);
  EXPECT_TRUE(IsOpen("WaittingUI"));
  // Brings the total to 35 frames, about 1.17 s, past the 1 s lifetime. The ten frames run inside
  // Open come before Setup and do not count, or the timeout would already have fired in the check
  // above.
  Frames(10);
  EXPECT_EQ(timeouts, 1);
  EXPECT_FALSE(IsOpen("WaittingUI"));
}

}  // namespace
}  // namespace vornel::test
