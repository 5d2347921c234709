// Fights played through the real battle container: every battle system is the real one,
// nothing stands in under a system's name.
#include <gtest/gtest.h>

#include "battle/BaseBattleLogic.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "battle/skills/SkillCaster.h"
#include "battle/states/RoleStates.h"
#include "battle/units/Role.h"
#include "data/config/BattleConfigs.h"
#include "fixtures/RunFixture.h"

namespace vornel {
namespace {

using fixtures::RunFixture;

// Counts a bus message, as a screen listening to it would.
class Counter {
 public:
  explicit Counter(std::string_view key) : m_key(key) {
    MsgManager::Instance().AddObserver(m_key, MsgHandler(this, &Counter::On));
  }
  ~Counter() {
    if (MsgManager::HasInstance()) {
      MsgManager::Instance().RemoveObserver(m_key, MsgHandler(this, &Counter::On));
    }
  }
  void On(MsgData&) { ++count; }
  int count = 0;

 private:
  std::string_view m_key;
};

// Plays as a careful player would with the two buttons: raises the block just before each
// of the enemy's blows lands, lowers it once the blow is over, and attacks otherwise. Takes
// the first offered skill and closes the new-enemy notice, as a tap on those screens does.
class Player {
 public:
  explicit Player(RunFixture& run) : m_run(run) {}

  void Act() {
    WorldSystem* world = m_run.World();
    InputSystem* input = m_run.Input();
    if (world == nullptr || input == nullptr || world->IsGameOver) return;
    Screens(*world);
    Role* enemy = world->EnemyRole();
    Role* player = world->PlayerRole();
    if (enemy == nullptr || player == nullptr || !player->IsAlive) return;
    const int left = BlowIn(*enemy, *player);
    if (left >= 0 && left <= 90) {
      if (!m_blocking) input->OnLongTouchBlock();
      m_blocking = true;
      return;
    }
    if (m_blocking) {
      input->OnLongTouchEnd();
      m_blocking = false;
    }
    input->OnClickAttack();
  }

 private:
  // ms until the enemy's wound-up blow lands on `target`; -1 when none is coming.
  static int BlowIn(Role& enemy, const Role& target) {
    if (enemy.StateMachine().CurrentState() != &marrowKite::battle::PrepareState::Instance()) {
      return -1;
    }
    const SkillCastData& cast = enemy.Caster()->Current();
    if (cast.skillCfg == nullptr || cast.targetUID != target.UID) return -1;
    return cast.skillCfg->PrepareTime - cast.timer;
  }

  void Screens(WorldSystem& world) {
    if (world.InNewRoleCheck) world.InNewRoleCheck = false;
    m_run.ReadDialogue();
    if (world.InLevelUp && !m_run.Levels()->CurrentOffer().empty()) {
      m_run.Levels()->AddLevelSkill(m_run.Levels()->CurrentOffer().front());
    }
  }

  RunFixture& m_run;
  bool m_blocking = false;
};

TEST(RealBattleTest, ACarefulPlayerWinsChapterOneWaveByWave) {
  RunFixture run;
  ASSERT_TRUE(run.StartRun(1));
  Counter perfect(MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK);
  Counter attacks(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  Player player(run);
  const std::size_t waves = 25;
  ASSERT_TRUE(run.StepUntil([&] { return run.World()->IsGameOver; }, 600000,
                            [&] { player.Act(); }));
  WorldSystem& world = *run.World();
  EXPECT_TRUE(world.IsWin);
  EXPECT_EQ(world.BattleLogic()->CurWave(), static_cast<int>(waves));
  EXPECT_EQ(world.BattleLogic()->GetCurrentWave(), nullptr);
  // Every kill paid into the run.
  EXPECT_GT(run.run->Gold, 0);
  EXPECT_GT(run.run->Level, 0);
  EXPECT_EQ(run.run->Passives.size(), static_cast<std::size_t>(run.run->Level));
  EXPECT_GT(run.Levels()->Info_EquipFrameCount(), 0);
  EXPECT_TRUE(world.PlayerRole()->IsAlive);
  // Won by fighting: blows were perfectly blocked and attacks landed.
  EXPECT_GT(perfect.count, 25);
  EXPECT_GT(attacks.count, 25);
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

}  // namespace
}  // namespace vornel
