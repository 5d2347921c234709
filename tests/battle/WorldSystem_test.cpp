// The wave flow in the real game: the whole game booted headless over the shipped content,
// a run started through the battle manager, every battle system real.
#include "battle/WorldSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/BaseBattleLogic.h"
#include "battle/BattleControllor.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "core/MsgDefine.h"
#include "data/config/CampaignConfigs.h"
#include "data/save/ChapterSaveData.h"
#include "fixtures/CarefulPlayer.h"
#include "fixtures/RunFixture.h"
#include "platform/AdsManager.h"
#include "ui/core/UIManager.h"
#include "ui/screens/ADRestartUI.h"

namespace vornel {
namespace {

using fixtures::CarefulPlayer;
using fixtures::Counter;
using fixtures::RunFixture;
using P = PropertyTypes;

// Reads the pause flag straight from the battle manager's controller. The tests call it only after
// a battle has been started.
bool Paused() {
  return BattleManager::Instance().Controllor()->Pause;
}

// Base properties are scaled and cut to whole numbers: 226 becomes 339, 30 becomes 45, 2 becomes
// 3, and 3 becomes 4 because 4.5 loses its fraction. Critical and dodge rates stay at 35 and 40 in
// both rows.
TEST(WorldSystemTest, HardRunsScaleTheEnemyByOneAndAHalfButNotItsRates) {
  struct Row {
    eChapterDif dif;
    int hp, atk, def, defm, cri, dodge;
    int blessing;  // the player's health bonus from the normal passive 1009, per mille
  };
  // Chapter 1's first monster: Hp 226, Atk 30, Def 2, Defm 3, Cri 35, Dodge 40.
  for (const Row& row : {Row{eChapterDif::Normal, 226, 30, 2, 3, 35, 40, 200},
                         Row{eChapterDif::Hard, 339, 45, 3, 4, 35, 40, 0}}) {
    SCOPED_TRACE(static_cast<int>(row.dif));
    RunFixture run;
    ASSERT_TRUE(run.StartRun(1, row.dif));
    const Propertys& enemy = run.World()->EnemyRole()->Properties();
    EXPECT_EQ(enemy.GetBaseProperty(P::Health_Point), row.hp);
    EXPECT_EQ(enemy.GetBaseProperty(P::Attack_Point), row.atk);
    EXPECT_EQ(enemy.GetBaseProperty(P::Defense_Point), row.def);
    EXPECT_EQ(enemy.GetBaseProperty(P::Magical_Defense_Point), row.defm);
    EXPECT_EQ(enemy.GetBaseProperty(P::Critical_Rate), row.cri);
    EXPECT_EQ(enemy.GetBaseProperty(P::Dodge_Rate), row.dodge);
    const Role& player = *run.World()->PlayerRole();
    const int fromRole = player.Config()->Hp;  // the role's own health scaling
    // The percentage property is a sum, not a product: the role's configured Hp plus 200 on the
    // normal run and plus nothing on the hard one.
    EXPECT_EQ(player.Properties().GetPercProperty(P::Health_Point), fromRole + row.blessing);
  }
}

// The player only taps dialogue and never fights, so it is sure to fall. The run must then end by
// itself, with no offer holding it open.
TEST(WorldSystemTest, WithAnAdButNoRestartsLeftTheRunIsLostAtOnce) {
  RunFixture run(7, /*adsLoad=*/true);
  auto record = std::make_shared<ChapterCacheData>(1);
  // Ads do load in this fixture, so the zero count alone has to rule out the second chance.
  record->RestartTime = 0;
  ASSERT_TRUE(run.StartRun(record));
  ASSERT_TRUE(
      run.StepUntil([&] { return run.World()->IsGameOver; }, 200000, [&] { run.ReadDialogue(); }));
  EXPECT_FALSE(run.World()->IsWin);
}

// Follows one revival from the fall, through the offer and the ad, to the resumed fight. The unit
// ids are noted before the fall because they are what later tells a replaced unit from a kept one.
TEST(WorldSystemTest, ASecondChanceBringsThePlayerBackAtFullHealthAgainstTheSameEnemy) {
  RunFixture run(7, /*adsLoad=*/true);
  ASSERT_TRUE(run.StartRun(1));
  WorldSystem& world = *run.World();
  const int enemyUID = world.EnemyRole()->UID;
  const int firstPlayer = world.PlayerRole()->UID;
  // Both conditions matter: the player is dead and the battle is paused, which is the state the
  // offer is made in.
  ASSERT_TRUE(run.StepUntil([&] { return !world.PlayerRole()->IsAlive && Paused(); }, 200000,
                            [&] { run.ReadDialogue(); }));
  // The fall is offered a second chance (the run record is dropped meanwhile): nothing ends
  // while the ad is on offer.
  ASSERT_TRUE(run.StepUntil([] { return !GameDataManager::Instance().Exist<ChapterCacheData>(); },
                            20000, [&] { run.ReadDialogue(); }));
  ASSERT_TRUE(AdsManager::Instance().HasLoadedAd());
  // The condition is never true, so this merely lets 120 steps go by. A run that ended itself
  // during the offer would show up in the check that follows.
  run.StepUntil([] { return false; }, 120, [&] { run.ReadDialogue(); });
  EXPECT_FALSE(world.IsGameOver);

  world.PlayerRestartAd();  // the watch button; the ad runs to its end
  ASSERT_TRUE(run.StepUntil(
      [&] {
        // The player comes back as a new unit with a new id, so waiting for IsAlive on the old one
        // would not do. The role is checked for null first in case none is set during the swap,
        // and the pause must have lifted as well.
        return world.PlayerRole() != nullptr && world.PlayerRole()->UID != firstPlayer && !Paused();
      },
      20000, [&] { run.ReadDialogue(); }));
  const Role& player = *world.PlayerRole();
  EXPECT_TRUE(player.IsAlive);
  EXPECT_EQ(player.Properties().GetDynamicProperty(P::Health_Point),
            player.Properties().GetProperty(P::Health_Point));
  // A fresh record holds 3 restarts, as the test of the unrewarded watch shows, so one revival
  // leaves 2.
  EXPECT_EQ(run.run->RestartTime, 2);
  ASSERT_NE(world.EnemyRole(), nullptr);
  // The same id proves that the enemy was kept and not spawned again.
  EXPECT_EQ(world.EnemyRole()->UID, enemyUID);
  EXPECT_TRUE(world.EnemyRole()->IsAlive);
  // The revived run is on disk again.
  EXPECT_TRUE(GameDataManager::Instance().Exist<ChapterCacheData>());
}

TEST(WorldSystemTest, AWatchThatEndsWithoutItsRewardRevivesNobody) {
  RunFixture run(7, /*adsLoad=*/true);
  ASSERT_TRUE(run.StartRun(1));
  WorldSystem& world = *run.World();
  ASSERT_TRUE(run.StepUntil([&] { return !world.PlayerRole()->IsAlive && Paused(); }, 200000,
                            [&] { run.ReadDialogue(); }));
  // The counter has to exist before the message is sent, or it would miss the notice sent in
  // reply.
  Counter notOver(MsgDefine::WARRNING_AD_NOT_OVER);
  MsgData* watched = MsgData::Obtain();
  watched->msg1 = MsgDefine::ADINFO_BATTLE_RESTART;
  // False reports that the ad ended without its reward. The message is built by hand, so no ad is
  // played here.
  watched->boolArg = false;
  // The second-chance screen is up; its watch button stopped the countdown.
  ASSERT_TRUE(run.StepUntil([] { return UIManager::Instance().GetUI<ADRestartUI>() != nullptr; },
                            20000, [&] { run.ReadDialogue(); }));
  ADRestartUI& screen = *UIManager::Instance().GetUI<ADRestartUI>();
  // Puts the countdown in the state the watch button leaves it in. Without this, finding it
  // running afterwards would prove nothing.
  screen.SetStop(true);
  MsgManager::Instance().SendMessage(MsgDefine::SYSTEM_ADS_WATCHED, watched);
  EXPECT_EQ(notOver.count, 1);
  EXPECT_FALSE(world.PlayerRole()->IsAlive);
  // No restart is spent when nobody is revived: the count is still the full 3.
  EXPECT_EQ(run.run->RestartTime, 3);
  EXPECT_FALSE(world.IsGameOver);
  // The countdown goes on, so the player is never left without a way out.
  EXPECT_FALSE(screen.IsStopped());
  // A cleared stop flag alone does not show that time is passing, so the count is read, 130 steps
  // are run, and it must have dropped.
  const int count = screen.Count();
  run.StepUntil([] { return false; }, 130);
  EXPECT_LT(screen.Count(), count);
}

TEST(WorldSystemTest, AtTheVeryFirstBattleTheFightWaitsForTheHelpToBeClosed) {
  RunFixture run;
  // Step 0 marks the guide as not yet seen, which is what brings up the help screen.
  run.Chapters().data.GuideStep = 0;
  auto record = std::make_shared<ChapterCacheData>(1);
  run.Chapters().cacheData = record;
  ASSERT_TRUE(BattleManager::Instance().StartBattle(record));
  ASSERT_TRUE(run.StepUntil([] { return UIManager::Instance().GetUI("PlayGuideUI") != nullptr; },
                            20000, [&] { run.CloseNotice(); }));
  // Other notices are closed throughout these 300 steps, so if the pause holds, it is the help
  // screen that holds it.
  run.StepUntil([] { return false; }, 300, [&] { run.CloseNotice(); });
  EXPECT_TRUE(Paused());
  EXPECT_EQ(run.Chapters().GuideStep(), 0);
  UIManager::Instance().CloseUI("PlayGuideUI");
  ASSERT_TRUE(run.StepUntil([] { return !Paused(); }, 600, [&] { run.CloseNotice(); }));
  // The guide step moves on only after the help is closed; it was still 0 while the screen was up.
  EXPECT_EQ(run.Chapters().GuideStep(), 1);
}

TEST(WorldSystemTest, ANewEnemyIsIntroducedOncePerSave) {
  RunFixture run;
  Counter unused(MsgDefine::MSG_SHAKE_CAM);
  int shown = 0;
  // Runs on each step until the fight begins. The world may not exist yet while the battle loads,
  // hence the null check. An exact count of 1 also needs the notice to be gone by the next step,
  // since a lingering one would be counted again.
  const auto count = [&] {
    if (run.World() != nullptr && run.World()->InNewRoleCheck) {
      ++shown;
      run.CloseNotice();
    }
    run.ReadDialogue();
  };
  auto record = std::make_shared<ChapterCacheData>(1);
  run.run = record;
  run.Chapters().cacheData = record;
  ASSERT_TRUE(BattleManager::Instance().StartBattle(record));
  ASSERT_TRUE(run.StepUntil([&] { return run.Fighting(); }, 20000, count));
  EXPECT_EQ(shown, 1);
  const int role = run.World()->EnemyRole()->Config()->ID;
  const auto& met = run.Chapters().data.ReachedRole;
  EXPECT_NE(std::find(met.begin(), met.end(), role), met.end());

  BattleManager::Instance().EndBattle();
  // A new run record, but the same chapter data with its list of met roles. The second battle
  // therefore meets a known enemy and must show no notice.
  record = std::make_shared<ChapterCacheData>(1);
  run.Chapters().cacheData = record;
  ASSERT_TRUE(BattleManager::Instance().StartBattle(record));
  shown = 0;
  ASSERT_TRUE(run.StepUntil([&] { return run.Fighting(); }, 20000, count));
  EXPECT_EQ(shown, 0);
}

// Waves count from 0, so a stored 3 is the fourth wave, whose config ID is 104. One level goes
// with one passive, as in a run that was really played.
TEST(WorldSystemTest, AResumedRunComesBackAtItsWaveWithItsSkillsAndHealth) {
  RunFixture run;
  auto record = std::make_shared<ChapterCacheData>(1);
  record->Wave = 3;
  record->Gold = 77;
  record->Level = 1;
  record->Passives = {2001};
  record->hp = 100;
  record->poise = 500;
  ASSERT_TRUE(run.StartRun(record));
  WorldSystem& world = *run.World();
  EXPECT_EQ(world.BattleLogic()->CurWave(), 3);
  EXPECT_EQ(world.BattleLogic()->GetCurrentWave()->ID, 104);
  const Role& player = *world.PlayerRole();
  EXPECT_EQ(player.Properties().GetDynamicProperty(P::Health_Point), 100);
  // Poise has begun to recover meanwhile.
  EXPECT_GE(player.Properties().GetDynamicProperty(P::Poise_Point), 500);
  EXPECT_LT(player.Properties().GetDynamicProperty(P::Poise_Point), 550);
  // Skill 2001 adds 8 % attack.
  EXPECT_EQ(player.Properties().GetPercProperty(P::Attack_Point), player.Config()->Atk + 80);
  EXPECT_EQ(run.Levels()->Info_Gold(), 77);
}

TEST(WorldSystemTest, TheSavedRunHoldsTheNewWaveWithItsGoldWhileTheNextEnemyIsIntroduced) {
  RunFixture run;
  ASSERT_TRUE(run.StartRun(1));
  CarefulPlayer player(run);
  WorldSystem& world = *run.World();
  // Wave 3 brings a role not met before: its notice waits for a tap.
  ASSERT_TRUE(run.StepUntil(
      [&] { return world.BattleLogic()->CurWave() == 2 && world.InNewRoleCheck; }, 200000,
      [&] {
        run.ReadDialogue();
        // The player acts only during waves 0 and 1. From wave 2 on just the dialogue is tapped,
        // so the notice stays up for the test to find.
        if (world.BattleLogic()->CurWave() < 2) player.Act();
      }));
  // Read back from storage, so the checks below compare what a restart would find with the live
  // run.
  std::unique_ptr<ChapterCacheData> saved = GameDataManager::Instance().Load<ChapterCacheData>();
  ASSERT_NE(saved, nullptr);
  // Quitting now resumes at wave 3 with the gold of waves 1 and 2, paid once.
  EXPECT_EQ(saved->Wave, 2);
  EXPECT_EQ(saved->Gold, run.run->Gold);
  EXPECT_GT(saved->Gold, 0);
}

}  // namespace
}  // namespace vornel
