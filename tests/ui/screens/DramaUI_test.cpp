/*
 * Plays dialogue groups and the opening story step by step, checking what is on screen and when a
 * tap is accepted. The dialogue tests start a battle, hand the PlayerDialogue routine to the host
 * and follow it until IsPlaying turns false. The story tests open the screen themselves and call
 * StartFirstDrama. In both, CanTap tells when the current line or picture is ready to be left.
 */
#include "ui/screens/DramaUI.h"

#include <gtest/gtest.h>

#include "campaign/DramaFixture.h"
#include "core/MsgDefine.h"
#include "ui/screens/StartUI.h"

namespace vornel::test {
namespace {

using DramaUITest = DramaWorld;

TEST_F(DramaUITest, AGroupWithChangePlaysItselfUntilItsCountThenTheOtherGroup) {
  StartBattle(1);
  std::vector<std::string> played;
  // Four plays of group 31 cover both halves of the rule: two show its own line, the next two show
  // the line of the other group.
  for (int i = 0; i < 4; ++i) {
    host->StartRoutine(Drama().PlayerDialogue(31));
    ReadUntil([&] { return Screen() != nullptr && Screen()->CanTap(); });
    // Line() holds just the letters typed so far, so it is read once CanTap is true; earlier it
    // could give a part of "own".
    played.push_back(Line());
    ReadUntil([&] { return !Drama().IsPlaying(); });
  }
  EXPECT_EQ(played, (std::vector<std::string>{"own", "own", "other", "other"}));
  // The plays of the substitute count for the substitute.
  EXPECT_EQ(Drama().PlayCount(31), 2);
  EXPECT_EQ(Drama().PlayCount(32), 2);
}

TEST_F(DramaUITest, LinesAreTypedOneCharacterAtATimeAndOnlyATapAfterTheLastGoesOn) {
  StartBattle(1);
  // Listening starts before the routine does, because the first message is sent as soon as it is
  // started.
  auto& dialogue = Listen(MsgDefine::BATTLE_ON_DIALOGUE);
  host->StartRoutine(Drama().PlayerDialogue(33));
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(dialogue.seen.size(), 1u);
  EXPECT_FALSE(Shown("Frame/Dialogue"));
  for (int i = 0; i < 3; ++i) app.Step();  // the first second: nothing shown yet
  EXPECT_FALSE(Shown("Frame/Dialogue"));
  app.Step();
  ASSERT_TRUE(Shown("Frame/Dialogue"));
  EXPECT_EQ(Line(), "a");
  EXPECT_TRUE(Shown("Frame/Dialogue/Panel/PlayerName"));  // camp 0
  EXPECT_FALSE(Shown("Frame/Dialogue/Panel/EnemyName"));
  EXPECT_FALSE(Shown("Frame/Dialogue/Panel/Next"));
  TapDialogue();  // a tap while typing is ignored
  // One more letter is the normal pace of typing; a tap that skipped ahead would have shown "abc"
  // at once.
  EXPECT_EQ(Line(), "ab");
  app.Step();
  EXPECT_EQ(Line(), "abc");
  app.Step();
  EXPECT_TRUE(Shown("Frame/Dialogue/Panel/Next"));
  EXPECT_TRUE(Screen()->CanTap());
  app.Step();
  app.Step();
  EXPECT_EQ(Line(), "abc");  // waits for the tap
  TapDialogue();
  EXPECT_EQ(Line(), "d");  // the next line, camp 1
  EXPECT_FALSE(Shown("Frame/Dialogue/Panel/PlayerName"));
  EXPECT_TRUE(Shown("Frame/Dialogue/Panel/EnemyName"));
  ReadUntil([&] { return Line() == "f"; });
  // A speaker camp other than 0 and 1 shows no name.
  EXPECT_FALSE(Shown("Frame/Dialogue/Panel/PlayerName"));
  EXPECT_FALSE(Shown("Frame/Dialogue/Panel/EnemyName"));
  ReadUntil([&] { return !Drama().IsPlaying(); });
  EXPECT_FALSE(Shown("Frame/Dialogue"));
  // An assertion, because the next line reads the second entry. That entry marks the end of the
  // group with its flag false.
  ASSERT_EQ(dialogue.seen.size(), 2u);
  EXPECT_FALSE(dialogue.seen[1].flag);
  EXPECT_EQ(Drama().PlayCount(33), 1);
  EXPECT_TRUE(ui().CheckUI<DramaUI>());  // stays open, hidden, for the next group
}

TEST_F(DramaUITest, TheOpeningStoryShowsEachPictureUntilTappedThenStartsTheFirstChapter) {
  int started = 0;
  DramaUI::SetHooks({.goNewer = [&] { ++started; }});
  DramaUI* screen = ui().OpenUI<DramaUI>();
  ASSERT_NE(screen, nullptr);
  screen->StartFirstDrama();
  EXPECT_TRUE(Shown("Frame/Story"));
  engine::GameObject* pictures = screen->GetGameObject().Find("Frame/Story/Pictures");
  ASSERT_EQ(pictures->ChildCount(), 4u);
  // Names the active pictures in child order, so back() is the latest one shown.
  auto shownPictures = [&] {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < pictures->ChildCount(); ++i)
      if (pictures->Child(i)->ActiveSelf()) names.push_back(pictures->Child(i)->Name());
    return names;
  };
  engine::GameObject* tapArea = screen->GetGameObject().Find("Frame/Story/TapArea");
  TapOn(tapArea);  // too early: ignored
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    for (int frame = 0; frame < 8 && !screen->CanTap(); ++frame) app.Step();
    ASSERT_TRUE(screen->CanTap());
    // Earlier pictures stay visible: at i = 3 three are active and the last is Picture_03.
    EXPECT_EQ(shownPictures().size(), static_cast<std::size_t>(i));
    EXPECT_EQ(shownPictures().back(), "Picture_0" + std::to_string(i));
    Frames(3);
    EXPECT_TRUE(screen->CanTap());  // waits for the tap
    EXPECT_EQ(started, 0);
    TapOn(tapArea);
    // The tap shuts the gate at once, so the next round has to wait for its picture again.
    EXPECT_FALSE(screen->CanTap());
  }
  Frames(4);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(ui().CheckUI<DramaUI>());
}

TEST_F(DramaUITest, WithoutAChapterStarterTheStoryEndsOnTheTitleScreen) {
  DramaUI* screen = ui().OpenUI<DramaUI>();
  ASSERT_NE(screen, nullptr);
  screen->StartFirstDrama();
  // The cap of 100 steps keeps a stuck story from hanging the run. The open check comes before
  // each use of screen, so the pointer is not used once the screen has closed.
  for (int i = 0; i < 100 && ui().CheckUI<DramaUI>(); ++i) {
    if (screen->CanTap())
      screen->DramaCheckCall();
    app.Step();
  }
  EXPECT_FALSE(ui().CheckUI<DramaUI>());
  EXPECT_TRUE(ui().CheckUI<StartUI>());
}

}  // namespace
}  // namespace vornel::test
