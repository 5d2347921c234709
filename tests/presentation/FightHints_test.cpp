/*
 * Checks when the fight tips are told. Between Start and Stop, FightHints listens on the message
 * bus for the player's attacks and blocks and hands each tip's text to its callback once. The
 * first test collects tips from an instance of its own; the second asks the battle's control
 * screen whether its instance is listening.
 */
#include "presentation/FightHints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/fixtures/RunFixture.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/text/TextManager.h"
#include "presentation/BattleControllUI.h"

namespace vornel {
namespace {

using fixtures::RunFixture;

TEST(FightHintsTest, EachTipShowsOnceAndOnlyWhileListening) {
  RunFixture run;
  std::vector<std::string> shown;
  FightHints hints([&](const std::string& tip) { shown.push_back(tip); });
  MsgManager& bus = MsgManager::Instance();
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  EXPECT_TRUE(shown.empty());
  hints.Start();
  // Five messages must give two tips, in the order in which each kind first arrived.
  for (int i = 0; i < 3; ++i) bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_BLOCK);
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_BLOCK);
  const std::vector<std::string> both = {TextManager::GetText(FightHints::HitText),
                                         TextManager::GetText(FightHints::BlockText)};
  EXPECT_EQ(shown, both);
  EXPECT_FALSE(shown[0].empty());
  hints.Stop();
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_BLOCK);
  EXPECT_EQ(shown.size(), 2u);
  // A new start (the next first fight) tells them again.
  hints.Start();
  bus.SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  EXPECT_EQ(shown.size(), 3u);
}

TEST(FightHintsTest, OnlyTheFightThatOpensWithTheFightHelpGivesThem) {
  RunFixture run;  // a player who has seen the fight help
  ASSERT_TRUE(run.StartRun(1));
  auto* controls = UIManager::Instance().GetUI<BattleControllUI>();
  ASSERT_NE(controls, nullptr);
  EXPECT_FALSE(FightHints::FirstFight());
  EXPECT_FALSE(controls->Hints().Listening());
  // FirstFight reads the guide step whenever it is asked, so step 0 flips its answer without
  // starting another run.
  run.Chapters().data.GuideStep = 0;
  EXPECT_TRUE(FightHints::FirstFight());
}

}  // namespace
}  // namespace vornel
