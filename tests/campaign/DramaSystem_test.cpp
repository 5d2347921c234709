/*
 * Tests how dialogue groups are armed by a wave, fired by battle messages, played one at a time
 * and counted in a saved record. WaveStart fills the list of armed triggers, player messages
 * advance their counts, and a trigger that reaches its target leaves the list and plays while the
 * battle is paused. Playing is a routine that advances with frames and taps, so tests wait with
 * ReadUntil before they look at play counts.
 */
#include "campaign/DramaSystem.h"

#include <gtest/gtest.h>

#include "campaign/DramaFixture.h"
#include "core/MsgDefine.h"
#include "data/save/DramaSaveData.h"

namespace vornel::test {
namespace {

using DramaSystemTest = DramaWorld;

// Reduces the dialogue messages to their flags: true when a dialogue opens, false when it closes.
std::vector<bool> Flags(const BattleUiWorld::Listener& listener) {
  std::vector<bool> flags;
  for (const auto& seen : listener.seen) flags.push_back(seen.flag);
  return flags;
}

// The logged text reports that a new drama record was created. It appears for the first battle
// only, because the second one finds the record saved when group 22 finished.
TEST_F(DramaSystemTest, AFreshRecordIsLoggedAndPlayCountsAreSavedForTheNextBattle) {
  engine::LogCapture capture;
  StartBattle(1);
  EXPECT_TRUE(capture.Contains("新建剧情存档"));

  // Plays the group directly, without arming a trigger. The routine needs frames to advance, hence
  // the wait that follows.
  host->StartRoutine(Drama().PlayerDialogue(22));
  ReadUntil([&] { return Drama().PlayCount(22) == 1; });
  ASSERT_EQ(Drama().PlayCount(22), 1);

  capture.Clear();
  StartBattle(1);
  EXPECT_FALSE(capture.Contains("新建剧情存档"));
  EXPECT_EQ(Drama().PlayCount(22), 1);
}

// Group 21 needs three attacks inside one wave. Attack, block, attack brings the count to 2, and
// arming the wave again puts it back to 0. Two further attacks therefore stay silent, although
// four have been made in total, and the next one fires.
TEST_F(DramaSystemTest, ATriggerCountsItsEventWithinOneWaveAndFiresOnce) {
  StartBattle(1);
  auto& dialogue = Listen(MsgDefine::BATTLE_ON_DIALOGUE);
  auto& bus = MsgManager::Instance();
  Drama().WaveStart(Wave(101));  // group 21 after three attacks
  ASSERT_EQ(Drama().Dialogues.size(), 1u);
  EXPECT_EQ(Drama().Dialogues[0]->TargetCount, 3);
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_BLOCK);  // another event counts nothing
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  EXPECT_EQ(Drama().Dialogues[0]->Count, 2);

  // A new wave starts counting from 0.
  Drama().WaveStart(Wave(101));
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  app.Step();
  EXPECT_TRUE(dialogue.seen.empty());
  EXPECT_FALSE(Paused());
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  // The opening is announced inside the third SendMessage, before another frame runs. The trigger
  // is already off the list while its dialogue plays.
  EXPECT_EQ(Flags(dialogue), (std::vector<bool>{true}));
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(Drama().Dialogues.empty());

  ReadUntil([&] { return !Drama().IsPlaying(); });
  // Three more attacks would be enough to fire again if the group were still armed; the flags and
  // the play count must not move.
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  app.Step();
  EXPECT_EQ(Flags(dialogue), (std::vector<bool>{true, false}));
  EXPECT_EQ(Drama().PlayCount(21), 1);
  EXPECT_FALSE(Paused());
}

// The first attack counts for both groups: 22 reaches its target of one and leaves the list, while
// 21 stays at 1 of 3. Two more attacks complete 21, so playing 22 in between has not cost it its
// count.
TEST_F(DramaSystemTest, TwoTriggersOnOneEventCountIndependently) {
  StartBattle(1);
  auto& bus = MsgManager::Instance();
  Drama().WaveStart(Wave(103));  // 21 after three attacks, 22 after one
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  ASSERT_EQ(Drama().Dialogues.size(), 1u);
  EXPECT_EQ(Drama().Dialogues[0]->Config->ID, 21);
  EXPECT_EQ(Drama().Dialogues[0]->Count, 1);
  ReadUntil([&] { return Drama().PlayCount(22) == 1 && !Drama().IsPlaying(); });
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  EXPECT_TRUE(Drama().Dialogues.empty());
  ReadUntil([&] { return Drama().PlayCount(21) == 1 && !Drama().IsPlaying(); });
  EXPECT_EQ(Drama().PlayCount(21), 1);
  EXPECT_EQ(Drama().PlayCount(22), 1);
}

TEST_F(DramaSystemTest, TwoTriggersReachedByOneMessagePlayOneAfterTheOtherWhilePaused) {
  StartBattle(1);
  auto& dialogue = Listen(MsgDefine::BATTLE_ON_DIALOGUE);
  Drama().WaveStart(Wave(102));  // 22 and 25, each after one attack
  // Both groups reach their target with this one message, but only one opening is sent at once;
  // the second group has to wait its turn.
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  EXPECT_EQ(Flags(dialogue), (std::vector<bool>{true}));

  std::vector<std::string> lines;
  bool pausedBetween = true;
  // The condition doubles as a sampler that runs before every tap or frame. It notes a line only
  // while the screen accepts a tap, and skips one equal to the last noted.
  ReadUntil([&] {
    const std::string line = Line();
    if (!line.empty() && (lines.empty() || lines.back() != line) && Screen()->CanTap())
      lines.push_back(line);
    // One message means the first dialogue is open, two mean it has closed and the second has not
    // opened yet. The battle must stay paused through that gap as well.
    if (dialogue.seen.size() == 1 || dialogue.seen.size() == 2) pausedBetween &= Paused();
    return Drama().PlayCount(22) == 1 && Drama().PlayCount(25) == 1 && !Drama().IsPlaying();
  });
  // Never two at once: each opening is closed before the next opens.
  EXPECT_EQ(Flags(dialogue), (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(lines, (std::vector<std::string>{"once", "again"}));
  EXPECT_TRUE(pausedBetween);
  EXPECT_FALSE(Paused());
}

// Both groups may play once. After that a new wave arms neither of them, until the reset clears
// group 24, whose reset flag is set. Group 26 has no such flag, keeps its count of 1 and stays out
// of the list.
TEST_F(DramaSystemTest, GroupsAtTheirPlayLimitAreNotArmedUntilABattleResetsThem) {
  StartBattle(1);
  Drama().WaveStart(Wave(104));  // 24 and 26 play once each; 24 resets each battle
  EXPECT_EQ(Drama().Dialogues.size(), 2u);
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK);
  ReadUntil([&] { return Drama().PlayCount(26) == 1 && !Drama().IsPlaying(); });
  ASSERT_EQ(Drama().PlayCount(24), 1);
  EXPECT_FALSE(Drama().CheckDramaCount(ConfigManager::GetConfigByID<DialogueGroupCfg>(24)));

  Drama().WaveStart(Wave(104));
  EXPECT_TRUE(Drama().Dialogues.empty());

  Drama().ResetChapterDramas();
  EXPECT_EQ(Drama().PlayCount(24), 0);
  // The reset has to reach the saved record too, otherwise the old count would come back when it
  // is loaded.
  EXPECT_EQ(GameDataManager::Instance().Load<DramaSaveData>()->GetDialogueTriggeredCount(24), 0);
  Drama().WaveStart(Wave(104));
  ASSERT_EQ(Drama().Dialogues.size(), 1u);
  EXPECT_EQ(Drama().Dialogues[0]->Config->ID, 24);
  // A missing group row is answered with false and not dereferenced.
  EXPECT_FALSE(Drama().CheckDramaCount(nullptr));
}

// The logged text says that a dialogue without a trigger was added. The group still occupies the
// list, but none of the three player messages advances it, so it stays there until the list is
// cleared.
TEST_F(DramaSystemTest, AGroupWithoutATriggerTypeIsArmedWithAnErrorAndNeverFires) {
  StartBattle(1);
  engine::LogCapture capture;
  Drama().WaveStart(Wave(105));
  EXPECT_TRUE(capture.Contains("加入了一个无触发器的对话"));
  EXPECT_EQ(Drama().Dialogues.size(), 1u);
  auto& bus = MsgManager::Instance();
  for (auto key : {MsgDefine::BATTLE_ON_PLAYER_ATTACK, MsgDefine::BATTLE_ON_PLAYER_BLOCK,
                   MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK})
    bus.SendMessage(key);
  app.Step();
  EXPECT_FALSE(Drama().IsPlaying());
  EXPECT_EQ(Drama().Dialogues.size(), 1u);
  Drama().ClearList();
  EXPECT_TRUE(Drama().Dialogues.empty());
}

// Ends the battle with a trigger armed and the three-line talk still open. The screen must close
// and the attack message must have no observer left, or a later attack would reach the ended
// battle's system.
TEST_F(DramaSystemTest, EndingTheBattleDisarmsTheTriggersAndClosesTheDialogue) {
  StartBattle(1);
  Drama().WaveStart(Wave(101));
  host->StartRoutine(Drama().PlayerDialogue(33));
  app.Step();
  ASSERT_TRUE(ui().CheckUI<DramaUI>());
  BattleManager::Instance().EndBattle();
  EXPECT_FALSE(ui().CheckUI<DramaUI>());
  EXPECT_EQ(MsgManager::Instance().ObserverCount(MsgDefine::BATTLE_ON_PLAYER_ATTACK), 0u);
  // The routine the host still holds ends on its own, also once a new battle has freed the
  // old one, and plays nothing more.
  auto& dialogue = Listen(MsgDefine::BATTLE_ON_DIALOGUE);
  // Listening began after the battle ended, so a message seen from here on could only come from
  // the old routine or the new battle. The frames below give that routine the chance to resume,
  // and the interrupted talk must not count as played.
  StartBattle(1);
  for (int i = 0; i < 20; ++i) app.Step();
  EXPECT_TRUE(dialogue.seen.empty());
  EXPECT_FALSE(Drama().IsPlaying());
  EXPECT_EQ(Drama().PlayCount(33), 0);
}

}  // namespace
}  // namespace vornel::test
