/*
 * Puts a player and an enemy into a small battle and follows skill casts from the request to the
 * blow. Most tests call UseSkill on a role, advance the battle with Step (30 ms of logic time
 * each) and then read the role's state, its caster's current and queued casts, its health and the
 * telegrams in `battle.log`. The rest work on one part directly: the cast data, passive skills, or
 * the skill system's pools, delayed callbacks and chase counter. Delayed callbacks move with
 * OnUpdate, in seconds, and not with Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/actions/DamageAction.h"
#include "battle/buffs/AttackBuffs.h"
#include "battle/buffs/BuffGroup.h"
#include "battle/fixtures/SkillsBuffsFixture.h"
#include "battle/skills/SkillCastData.h"
#include "battle/skills/SkillCaster.h"
#include "battle/skills/SkillHandler.h"
#include "battle/states/RoleStates.h"
#include "core/MsgDefine.h"
#include "data/config/BattleConfigs.h"
#include "engine/Log.h"

namespace vornel {
namespace {

using fixtures::BusRecorder;
using fixtures::SkillsBuffsFixture;
using marrowKite::battle::ChargeState;
using marrowKite::battle::DamageAction;
using marrowKite::battle::IdleState;
using marrowKite::battle::PrepareState;
using P = PropertyTypes;

// Skill ids from the config table. The expected times below depend on the values noted here and on
// the 500 ms wind-up of kCut.
constexpr int kCut = 101;
constexpr int kThrust = 102;
constexpr int kFlurry = 110;  // Rd 3, recover 600, AI delay 400
constexpr int kPlain = 111;   // Rd 0
constexpr int kSmash = 121;   // held, then a 300 ms wind-up
constexpr int kGuard = 300;

class SkillCasterTest : public ::testing::Test {
 protected:
  SkillCasterTest()
      : player(battle.AddRole(1, Camp::player, {{P::Health_Point, 1000}, {P::Attack_Point, 100}})),
        enemy(battle.AddRole(2, Camp::enemy, {{P::Health_Point, 1000}, {P::Attack_Point, 100}})) {}

  // States are shared instances, so comparing addresses is enough to tell which one a role is in.
  bool In(Role& role, const corvid::statemachine::IState<Role>& state) {
    return role.StateMachine().CurrentState() == &state;
  }
  int Health(Role& role) { return role.Properties().GetDynamicProperty(P::Health_Point); }

  // Must stay above the two references: members are initialised in declaration order, and both
  // roles come from `battle.AddRole`.
  SkillsBuffsFixture battle;
  Role& player;
  Role& enemy;
};

// Attack_Speed_Plus is per mille, so 250 divides the time by 1.25. The AI delay is added for an
// enemy but not for a player, and a null config gives 0.
TEST_F(SkillCasterTest, RecoverTimeFollowsCampAndAttackSpeed) {
  const SkillCfg* flurry = ConfigManager::GetConfigByID<SkillCfg>(kFlurry);
  ASSERT_NE(flurry, nullptr);
  Role& fastEnemy = battle.AddRole(2, Camp::enemy, {{P::Attack_Speed_Plus, 250}});
  Role& fastPlayer = battle.AddRole(1, Camp::player, {{P::Attack_Speed_Plus, 250}});
  struct Case {
    const Role* role;
    const SkillCfg* cfg;
    int expected;
  } cases[] = {
      {&fastEnemy, flurry, 800},   // (600 + 400) * 1000 / 1250
      {&fastPlayer, flurry, 480},  // 600 * 1000 / 1250
      {&enemy, flurry, 1000},
      {&enemy, nullptr, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SkillCastData::RecoverTime(c.role, c.cfg), c.expected) << c.role->UID;
  }
  fastEnemy.UseSkill(kFlurry, player.UID);
  // The cast's total is the 500 ms before the recovery plus the enemy's shortened recovery, 1300
  // ms in all.
  EXPECT_EQ(fastEnemy.Caster()->Current().totalTime, 500 + 800);
}

// Nine draws from three variants make three full rounds. The same cast object is set up each time,
// so what has been drawn carries over from one Setup to the next.
TEST_F(SkillCasterTest, VariantsComeOnceEachInRandomOrderBeforeRepeating) {
  const SkillCfg* flurry = ConfigManager::GetConfigByID<SkillCfg>(kFlurry);
  const SkillCfg* plain = ConfigManager::GetConfigByID<SkillCfg>(kPlain);
  SkillCastData cast;
  std::vector<int> drawn;
  for (int i = 0; i < 9; ++i) {
    cast.Setup(nullptr, 0, 1, kFlurry, flurry);
    drawn.push_back(cast.Variant());
  }
  for (int round = 0; round < 3; ++round) {
    std::set<int> seen(drawn.begin() + round * 3, drawn.begin() + round * 3 + 3);
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "round " << round;
  }
  // Three variants have only six orders, so two rounds may match by chance; the check fails only
  // when all three are alike.
  EXPECT_FALSE(std::equal(drawn.begin(), drawn.begin() + 3, drawn.begin() + 3) &&
               std::equal(drawn.begin(), drawn.begin() + 3, drawn.begin() + 6))
      << "three rounds in the same order: the bag is not reshuffled";
  // With Rd 0 there is nothing to choose from and the variant stays 0.
  for (int i = 0; i < 4; ++i) {
    cast.Setup(nullptr, 0, 1, kPlain, plain);
    EXPECT_EQ(cast.Variant(), 0);
  }
}

TEST_F(SkillCasterTest, QueuedCastWaitsOutAStaggerOnlyWithin500ms) {
  // The 600 ms stagger outlasts the 500 ms a queued request may wait. UseSkill still returns true,
  // since being queued counts as accepted; the role stays idle meanwhile.
  player.Special().m_staggerTimer = 600;
  ASSERT_TRUE(player.UseSkill(kGuard, enemy.UID));
  EXPECT_TRUE(In(player, IdleState::Instance()));
  EXPECT_TRUE(player.Caster()->Queued().HasSkill());
  battle.Step(16);  // 480 ms
  EXPECT_TRUE(player.Caster()->Queued().HasSkill());
  battle.Step();  // 510 ms: dropped
  EXPECT_FALSE(player.Caster()->Queued().HasSkill());
  // 21 steps make 630 ms, past the stagger's 600, so only the missing request keeps the player
  // idle. A new one starts at once.
  battle.Step(4);  // the stagger is over, but nothing retries the lost request
  EXPECT_TRUE(In(player, IdleState::Instance()));
  ASSERT_TRUE(player.UseSkill(kGuard, enemy.UID));
  EXPECT_TRUE(In(player, ChargeState::Instance()));
}

TEST_F(SkillCasterTest, ReleasingAHoldThatHasNotStartedDropsIt) {
  // 300 ms is within the queue's 500 ms limit, so the guard would still have started if EndCharge
  // had not dropped it.
  player.Special().m_staggerTimer = 300;
  ASSERT_TRUE(player.UseSkill(kGuard, enemy.UID));
  player.EndCharge();
  EXPECT_FALSE(player.Caster()->Queued().HasSkill());
}

TEST_F(SkillCasterTest, BlockPressedWhileHoldingReleasesTheOldHoldFirst) {
  ASSERT_TRUE(player.UseSkill(kGuard, enemy.UID));
  // 150 ms of holding, so the chargeTime of 0 below can only belong to a new cast.
  battle.Step(5);
  ASSERT_TRUE(player.UseSkill(kGuard, enemy.UID));
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_SKILL_BLOCK_END, player.UID), 1);
  EXPECT_TRUE(In(player, ChargeState::Instance()));
  EXPECT_EQ(player.Caster()->Current().chargeTime, 0) << "a fresh block";
  EXPECT_TRUE(player.Caster()->Current().isExpend);
}

TEST_F(SkillCasterTest, ANewCastCancelsAnUnfinishedOneWithoutEndTelegrams) {
  ASSERT_TRUE(enemy.UseSkill(kSmash, player.UID));
  battle.Step(2);
  // Letting go moves the smash from its hold into the 300 ms wind-up. Three steps later 90 ms are
  // gone and 210 ms remain when the cut replaces it.
  enemy.EndCharge();
  ASSERT_TRUE(In(enemy, PrepareState::Instance()));
  battle.Step(3);
  ASSERT_TRUE(enemy.UseSkill(kCut, player.UID, /*isArmor=*/true));
  EXPECT_EQ(enemy.Caster()->Current().skillID, kCut);
  // The hold was released, yet the cancelled smash sends no charge end. The two starts are the
  // smash and the cut.
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_SKILL_CHARGE_END, enemy.UID), 0);
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_SKILL_START, enemy.UID), 2);
  // 480 ms is more than the 210 ms the smash had left, so it would have landed by now. The 17th
  // step reaches 510 ms and passes the cut's 500.
  battle.Step(16);
  EXPECT_EQ(Health(player), 1000) << "neither blow has landed yet: the smash was cancelled";
  battle.Step();
  EXPECT_LT(Health(player), 1000);
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_ATTACK_EFFECT, enemy.UID), 1);
}

TEST_F(SkillCasterTest, HandlersArePooledByNameAndBadNamesAreReported) {
  ASSERT_TRUE(player.UseSkill(kCut, enemy.UID));
  SkillHandler* first = player.Caster()->SkillHandler;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ClassName(), "AttackHandler");
  // 27 steps are 810 ms, enough for the cut to finish and its handler to return to the pool. The
  // thrust uses the same handler class and so gets the same object.
  battle.Step(27);
  EXPECT_EQ(battle.skills->IdleHandlerCount("AttackHandler"), 1u);
  ASSERT_TRUE(player.UseSkill(kThrust, enemy.UID));
  EXPECT_EQ(player.Caster()->SkillHandler, first) << "reused from the pool";
  battle.Step(27);

  engine::LogCapture capture;
  // A handler name that cannot be resolved is logged but does not refuse the cast: UseSkill
  // returns true and the handler stays null. An unknown skill id, in contrast, leaves nothing
  // queued.
  ASSERT_TRUE(player.UseSkill(999, enemy.UID));
  EXPECT_TRUE(
      capture.Contains("SkillCfg 999: Handler \"NoSuchHandler\" is no skill handler class"));
  EXPECT_EQ(player.Caster()->SkillHandler, nullptr);
  enemy.Caster()->UseSkill(4242, player.UID);
  EXPECT_TRUE(capture.Contains("UseSkill: no SkillCfg with id 4242"));
  EXPECT_FALSE(enemy.Caster()->Queued().HasSkill());
}

TEST_F(SkillCasterTest, PassiveSkillsOfTheThreeKinds) {
  Role& role = battle.AddRole(
      1, Camp::player, {{P::Health_Point, 1000}, {P::Attack_Point, 10}, {P::Defense_Point, 5}});
  role.AddPassiveSkill(9001);   // +100 attack, +50 defence
  role.AddPassiveSkill(9002);   // +500 per mille health
  role.AddPassiveSkill(9003);   // BlockBuff with 250 and 300
  role.AddPassiveSkill(12345);  // no such passive skill: nothing
  engine::LogCapture capture;
  role.AddPassiveSkill(9004);  // a buff id that is not in the table
  EXPECT_TRUE(capture.Contains("Buff cfg not found with id 799"));
  role.Properties().UpdateLogic();
  // Flat bonuses add to the base (10 + 100, 5 + 50), while the health bonus is per mille of it:
  // 1000 x 1500 / 1000 = 1500.
  EXPECT_EQ(role.Properties().GetProperty(P::Attack_Point), 110);
  EXPECT_EQ(role.Properties().GetProperty(P::Defense_Point), 55);
  EXPECT_EQ(role.Properties().GetProperty(P::Health_Point), 1500);
  auto* block = dynamic_cast<marrowKite::battle::BlockBuff*>(role.Buffs()->GetBuffByGroup("G605"));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->BlockRate, 250);
  // The perfect rate includes the normal one: 250 + 300.
  EXPECT_EQ(block->PerfectRate, 550);
}

// Clears `verified` in the validate phase.
struct Veto {
  // Get yields null for an object of another type, which is then left alone.
  void OnValidate(int, ObjectRef e) {
    if (auto* a = e.Get<DamageAction>()) a->verified = false;
  }
};

TEST_F(SkillCasterTest, ValidateVetoStopsAnActionAndActionsComeBackToTheirPool) {
  Veto veto;
  auto* dispatcher = battle.units->Dispatcher();
  dispatcher->AddObserver(corvid::AI::NotificationHandler(&veto, &Veto::OnValidate),
                          "DamageAction");
  DamageAction* action = battle.skills->DequeueAction<DamageAction>();
  action->sourceUID = player.UID;
  action->targetUID = enemy.UID;
  action->damage = 300;
  // A submitted action is carried out by the next Step, where the observer can clear `verified`
  // first. A vetoed action does no damage but still goes back to the pool.
  battle.skills->SubmitAction(player.UID, action);
  battle.Step();
  EXPECT_EQ(Health(enemy), 1000);
  EXPECT_EQ(battle.skills->IdleActionCount<DamageAction>(), 1u);
  // The handler is built again from the same object and method to match the one added. It has to
  // go before the second action, which must pass, and before `veto` leaves scope, as the
  // dispatcher outlives it.
  dispatcher->RemoveObserver(corvid::AI::NotificationHandler(&veto, &Veto::OnValidate),
                             "DamageAction");

  DamageAction* again = battle.skills->DequeueAction<DamageAction>();
  EXPECT_EQ(again, action);
  EXPECT_TRUE(again->verified);
  EXPECT_EQ(again->damage, 0) << "reset before it is handed out again";
  again->sourceUID = player.UID;
  again->targetUID = enemy.UID;
  again->damage = 300;
  battle.skills->SubmitAction(player.UID, again);
  battle.Step();
  // The action's damage of 300 is taken as it is: 1000 - 300.
  EXPECT_EQ(Health(enemy), 700);
}

// The first callback adds another while the list is being run. Updates of 0.1 s reach 0.2 s
// without running it and 0.3 s on the third, past its 0.25 s delay. The one it adds does not run
// in that same update, even with a delay of 0.
TEST_F(SkillCasterTest, DelayedCallbacksRunOnceInRenderedTime) {
  std::vector<std::string> ran;
  battle.skills->AddDelaySkillAction(
      [&] {
        ran.push_back("first");
        battle.skills->AddDelaySkillAction([&] { ran.push_back("added"); }, 0.0f);
      },
      0.25f);
  battle.skills->OnUpdate(0.1f);
  battle.skills->OnUpdate(0.1f);
  EXPECT_TRUE(ran.empty());
  battle.skills->OnUpdate(0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  battle.skills->OnUpdate(0.1f);
  battle.skills->OnUpdate(0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "added"}));
  EXPECT_EQ(battle.skills->PendingDelayCount(), 0u);
}

// The first four hits are counted silently and the fifth sends the first message. Taking off 0.5 s
// uses up the remaining time, which resets Count and sends the end message.
TEST_F(SkillCasterTest, ChaseCounterShowsFromTheFifthHitAndEndsWhenShortenedToZero) {
  BusRecorder bus(
      {std::string(MsgDefine::BATTLE_CHASECOUNT), std::string(MsgDefine::BATTLE_CHASECOUNT_END)});
  for (int i = 0; i < 4; ++i) battle.skills->AddChaseCount(1, 0.1f);
  EXPECT_TRUE(bus.lines.empty());
  battle.skills->AddChaseCount(1, 0.1f);
  ASSERT_EQ(bus.lines.size(), 1u);
  // rfind from position 0 is a prefix test; the space after the 5 keeps a count such as 50 from
  // matching.
  EXPECT_EQ(bus.lines[0].rfind("BATTLE_CHASECOUNT 5 ", 0), 0u) << bus.lines[0];
  battle.skills->ShortenChaseCount(0.5f);
  EXPECT_EQ(battle.skills->Count, 0);
  EXPECT_EQ(bus.lines.back().rfind("BATTLE_CHASECOUNT_END", 0), 0u);
}

}  // namespace
}  // namespace vornel
