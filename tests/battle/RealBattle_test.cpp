// Fights played through the real battle container: every battle system is the real one,
// nothing stands in under a system's name.
#include <gtest/gtest.h>

#include "battle/BaseBattleLogic.h"
#include "battle/skills/SkillCaster.h"
#include "battle/states/RoleStates.h"
#include "battle/units/Role.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/BattleConfigs.h"
#include "fixtures/CarefulPlayer.h"
#include "fixtures/RunFixture.h"

namespace vornel {
namespace {

using fixtures::CarefulPlayer;
using fixtures::Counter;
using fixtures::RunFixture;

TEST(RealBattleTest, ACarefulPlayerWinsChapterOneWaveByWave) {
  RunFixture run;
  ASSERT_TRUE(run.StartRun(1));
  Counter perfect(MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK);
  Counter attacks(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  Counter waveStarts(MsgDefine::BATTLE_STATE_WAVE_START);
  CarefulPlayer player(run);
  const std::size_t waves = 25;
  ASSERT_TRUE(
      run.StepUntil([&] { return run.World()->IsGameOver; }, 600000, [&] { player.Act(); }));
  WorldSystem& world = *run.World();
  EXPECT_TRUE(world.IsWin);
  EXPECT_EQ(world.BattleLogic()->CurWave(), static_cast<int>(waves));
  EXPECT_EQ(world.BattleLogic()->GetCurrentWave(), nullptr);
  // The last kill announced wave 25 and ended the run without opening it.
  EXPECT_EQ(waveStarts.count, 25);  // one per kill
  EXPECT_EQ(waveStarts.last, 25);
  // Every kill paid into the run.
  EXPECT_GT(run.run->Gold, 0);
  EXPECT_GT(run.run->Level, 0);
  EXPECT_EQ(run.run->Passives.size(), static_cast<std::size_t>(run.run->Level));
  EXPECT_GT(run.Levels()->Info_EquipFrameCount(), 0);
  EXPECT_TRUE(world.PlayerRole()->IsAlive);
  // Won by fighting: blows were perfectly blocked and attacks landed.
  EXPECT_GT(perfect.count, 10);
  EXPECT_GT(attacks.count, 100);
}

TEST(RealBattleTest, APlayerWhoNeverActsLosesAtTheFirstWave) {
  RunFixture run;
  ASSERT_TRUE(run.StartRun(1));
  // It never fights; it only taps the dialogue on (the death taunt waits for a tap).
  ASSERT_TRUE(
      run.StepUntil([&] { return run.World()->IsGameOver; }, 200000, [&] { run.ReadDialogue(); }));
  WorldSystem& world = *run.World();
  EXPECT_FALSE(world.IsWin);
  EXPECT_FALSE(world.PlayerRole()->IsAlive);
  EXPECT_EQ(world.BattleLogic()->CurWave(), 0);
  EXPECT_TRUE(world.EnemyRole()->IsAlive);
  // No ad to watch: straight to defeat, and the run record is gone from disk.
  EXPECT_FALSE(GameDataManager::Instance().Exist<ChapterCacheData>());
}

// What a careful player's first waves came to: frames, run gold, experience and both health bars.
// `lobbyDraws`: numbers drawn from the shared source before the run starts (the lobby's own
// use of it, which differs from one session to the next).
std::vector<long long> PlayThreeWaves(int lobbyDraws, std::uint32_t runSeed,
                                      std::uint32_t* drawn = nullptr) {
  RunFixture run;
  for (int i = 0; i < lobbyDraws; ++i) engine::Random::Value();
  auto record = std::make_shared<ChapterCacheData>(1);
  record->Seed = runSeed;
  if (!run.StartRun(record)) return {};
  if (drawn != nullptr) *drawn = record->Seed;
  CarefulPlayer player(run);
  WorldSystem& world = *run.World();
  if (!run.StepUntil([&] { return world.BattleLogic()->CurWave() >= 3 || world.IsGameOver; },
                     200000, [&] { player.Act(); })) {
    return {};
  }
  return {run.frames,
          BattleManager::Instance().LogicFrameCount(),
          record->Gold,
          record->Exp,
          world.PlayerRole()->Properties().GetDynamicProperty(PropertyTypes::Health_Point),
          world.PlayerRole()->Properties().GetDynamicProperty(PropertyTypes::Poise_Point)};
}

TEST(RealBattleTest, ARunDrawsItsSeedOnceAndTheSameSeedPlaysTheSameBattle) {
  std::uint32_t drawn = 0;
  const std::vector<long long> first = PlayThreeWaves(0, 0, &drawn);
  ASSERT_FALSE(first.empty());
  EXPECT_NE(drawn, 0u);
  // Whatever the session drew before, the same run seed: the same fight to the frame.
  EXPECT_EQ(PlayThreeWaves(13, drawn), first);
  // Another run seed: another fight.
  EXPECT_NE(PlayThreeWaves(0, drawn + 1), first);
}

}  // namespace
}  // namespace vornel
