#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "battle/fixtures/BattleFixture.h"
#include "battle/fixtures/RunFixture.h"
#include "battle/units/RoleSeeding.h"
#include "data/config/BattleConfigs.h"
#include "engine/Log.h"
#include "progression/EquipmentDataReader.h"
#include "progression/EquipmentSystem.h"

namespace vornel {
namespace {

using fixtures::BattleFixture;
using P = PropertyTypes;

TEST(RoleSeedingTest, EnemiesTakeTheMonsterRowScaledByDifficulty) {
  struct Case {
    bool hard;
    int hp, atk, def, defm, poise;
  };
  // Monster 50: Hp 101, Atk 33, Def 5, Defm 7, Blk -200, Cri 120, Dodge 80, passive 9001
  // (attack +100) and 777 (not a passive skill).
  for (const Case& c :
       {Case{false, 101, 33 + 100, 5, 7, 800}, Case{true, 151, 49 + 100, 7, 10, 700}}) {
    SCOPED_TRACE(c.hard ? "hard" : "normal");
    BattleFixture battle;
    Role& role = battle.AddRole(2, Camp::enemy);
    engine::LogCapture capture;
    RoleSeeding::SeedEnemy(role, *ConfigManager::GetConfigByID<MonsterCfg>(50), c.hard);
    battle.LogicFrame();
    const Propertys& p = role.Properties();
    EXPECT_EQ(p.GetProperty(P::Health_Point), c.hp);
    EXPECT_EQ(p.GetProperty(P::Attack_Point), c.atk);
    EXPECT_EQ(p.GetProperty(P::Defense_Point), c.def);
    EXPECT_EQ(p.GetProperty(P::Magical_Defense_Point), c.defm);
    EXPECT_EQ(p.GetProperty(P::Poise_Point), c.poise);
    EXPECT_EQ(p.GetProperty(P::Critical_Rate), 120);  // never scaled
    EXPECT_EQ(p.GetProperty(P::Dodge_Rate), 80);
    EXPECT_EQ(p.GetDynamicProperty(P::Health_Point), c.hp);
    EXPECT_TRUE(capture.ContainsFragment("passive skill 777 is not in PassiveSkillCfg"));
  }
}

TEST(RoleSeedingTest, ThePlayerTakesTrainingEquipmentAndTheRunsSkillsInOneCommit) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player);
  RoleSeeding::PlayerSeed seed;
  seed.trained = {{P::Health_Point, 600}, {P::Attack_Point, 50}};
  seed.equipment = {{P::Attack_Point, 10, 100}};
  seed.runPassiveSkills = {9001};
  RoleSeeding::SeedPlayer(role, seed);
  EXPECT_EQ(role.Properties().GetProperty(P::Attack_Point), 0);  // all pending
  battle.LogicFrame();
  EXPECT_EQ(role.Properties().GetProperty(P::Attack_Point), 176);  // (50 + 10 + 100) x 1.1
  EXPECT_EQ(role.Properties().GetDynamicProperty(P::Health_Point), 600);
}

TEST(RoleSeedingTest, ASavedStateRestoresHealthAndPoiseOverTheMaxima) {
  struct Case {
    std::optional<std::pair<int, int>> saved;
    int health, poise;
  };
  for (const Case& c : {Case{std::nullopt, 600, 1000}, Case{std::make_pair(0, 10), 600, 1000},
                        Case{std::make_pair(250, 300), 250, 300}}) {
    BattleFixture battle;
    Role role(1, Camp::player);
    battle.units->RegisterEntity(&role);
    RoleSeeding::PlayerSeed seed;
    seed.trained = {{P::Health_Point, 600}};
    RoleSeeding::SeedPlayer(role, seed);
    RoleSeeding::AfterPlayerModel(role, c.saved, true);
    role.Properties().UpdateLogic();  // the commit alone: a logic frame would recover poise
    EXPECT_EQ(role.Properties().GetDynamicProperty(P::Health_Point), c.health);
    EXPECT_EQ(role.Properties().GetDynamicProperty(P::Poise_Point), c.poise);
    battle.units->UnregisterEntity(&role);
    battle.LogicFrame();
  }
}

}  // namespace
}  // namespace vornel

namespace vornel {
namespace {

// The player's progress reaches the battle: a piece put on between two runs changes the role
// the next run builds, by exactly the piece's value
// on the base.
TEST(RoleSeedingTest, APieceWornBetweenRunsChangesThePlayersRoleInTheNextBattle) {
  fixtures::RunFixture run;
  EquipmentSystem& equipment = *PlayerManager::Instance().GetAspect<EquipmentSystem>();
  // The base value: percentage modifiers of the character scale the total.
  const auto health = [&] {
    return run.World()->PlayerRole()->Properties().GetBaseProperty(P::Health_Point);
  };
  ASSERT_TRUE(run.StartRun(1));
  const int before = health();
  BattleManager::Instance().EndBattle();

  // A plain armour piece (health, no bonus property) worn in its slot.
  EquipmentData* armour = equipment.EquipmentGet(300);
  ASSERT_NE(armour, nullptr);
  armour->SetProperty(eEquipmentProperty::rare, 0);
  armour->plusProperty.Clear();
  const int id = armour->ID;
  const int value = EquipmentDataReader(*armour).Value();
  ASSERT_GT(value, 0);
  equipment.EquipmentSet(EquipmentSystem::armor, id);
  ASSERT_EQ(equipment.GetProperty(static_cast<int>(P::Health_Point)), value);

  ASSERT_TRUE(run.StartRun(1));
  EXPECT_EQ(health(), before + value);

  // Taken off again, the run after that is back where it started.
  BattleManager::Instance().EndBattle();
  ASSERT_TRUE(equipment.EquipmentUnload(EquipmentSystem::armor));
  ASSERT_TRUE(run.StartRun(1));
  EXPECT_EQ(health(), before);
}

}  // namespace
}  // namespace vornel
