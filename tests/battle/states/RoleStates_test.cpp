/*
 * Drives two roles through the combat states by casting skills, releasing holds, sending telegrams
 * and advancing the battle in 30 ms frames. A typical test casts with UseSkill, checks the state
 * entered at once, then steps the battle and reads the outcome from the fixture's recorders: the
 * message log and the stage, effect and world call lists, next to the roles' own health. A
 * deadline between two frames takes effect on the later one, so step counts come from rounding up.
 * The last test adds a real model to check the animator's parameters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/buffs/BaseBuff.h"
#include "battle/buffs/BuffGroup.h"
#include "battle/fixtures/SkillsBuffsFixture.h"
#include "battle/skills/SkillCaster.h"
#include "battle/states/RoleStates.h"
#include "core/MsgDefine.h"
#include "data/assets/AssetTestTree.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace vornel {
namespace {

using fixtures::SkillsBuffsFixture;
using marrowKite::battle::BrokenState;
using marrowKite::battle::ChargeState;
using marrowKite::battle::DeadState;
using marrowKite::battle::IdleState;
using marrowKite::battle::PrepareState;
using marrowKite::battle::RecoverState;
using P = PropertyTypes;

// The step counts in the tests are worked out from these timings. A 500 ms wind-up ends on frame
// 17 (510 ms), because frame 16 is only at 480 ms; a change to a timing moves the expected frames
// with it.
constexpr int kCut = 101;     // prepare 500, recover 300
constexpr int kThrust = 102;  // prepare 500, recover 300
constexpr int kRoar = 120;    // held, no wind-up
constexpr int kSmash = 121;   // held, then a 300 ms wind-up
constexpr int kGuard = 300;   // block

// gtest builds a new object for each test, so message counts, call lists and health start afresh
// and the tests can assert exact totals.
class RoleStatesTest : public ::testing::Test {
 protected:
  // Both roles start at 1000 health, which is why a later reading of exactly 1000 means no blow
  // landed and anything below it means one did.
  RoleStatesTest()
      : player(battle.AddRole(1, Camp::player, {{P::Health_Point, 1000}, {P::Attack_Point, 100}})),
        enemy(battle.AddRole(2, Camp::enemy, {{P::Health_Point, 1000}, {P::Attack_Point, 100}})) {}

  // The role is both sender and receiver. The message is handled before the call returns, so a
  // test can check the new state without stepping a frame.
  void Send(Role& role, int msg) {
    battle.units->Dispatcher()->DispatchMessage(role.UID, role.UID, msg);
  }
  // States are shared instances that hold for all roles, so comparing addresses is enough to tell
  // which one is current.
  bool In(Role& role, const corvid::statemachine::IState<Role>& state) {
    return role.StateMachine().CurrentState() == &state;
  }
  // Reads the committed value. Damage is queued and only shows after the commit of a logic frame,
  // so step the battle before expecting a change.
  int Health(Role& role) { return role.Properties().GetDynamicProperty(P::Health_Point); }

  // Must stay declared before the two references: members are initialised in declaration order,
  // and both references come from AddRole calls on this object.
  SkillsBuffsFixture battle;
  Role& player;
  Role& enemy;
};

TEST_F(RoleStatesTest, WindUpPreNoticesAt420AndLandsAt510ThenRecoversTo810) {
  ASSERT_TRUE(player.UseSkill(kCut, enemy.UID));
  EXPECT_TRUE(In(player, PrepareState::Instance()));
  // (600 + 500 + 100) / 1000 units over the 0.5 s wind-up.
  ASSERT_EQ(battle.stage->calls.size(), 1u);
  EXPECT_EQ(battle.stage->calls[0], "move 0 1.200000");

  // 17 frames are 510 ms. The notice goes out on frame 14 (14 x 30 = 420) and the blow on frame
  // 17, the first one at or past 500 ms.
  battle.Step(17);
  EXPECT_EQ(battle.log->FirstAt(MsgDefine::MSG_AI_ATTACK_PRENOTICE, player.UID), 420);
  EXPECT_EQ(battle.log->FirstAt(MsgDefine::MSG_AI_ATTACK_EFFECT, player.UID), 510);
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_ATTACK_PRENOTICE, player.UID), 1);
  EXPECT_LT(Health(enemy), 1000) << "the blow landed";
  EXPECT_TRUE(In(player, RecoverState::Instance()));

  battle.Step(9);  // 780 ms: 500 + 300 not reached yet
  EXPECT_TRUE(In(player, RecoverState::Instance()));
  // Frame 27 is at 810 ms, the first at or past the 800 ms that wind-up and recovery take
  // together. Only then are the skill and its handler let go.
  battle.Step();
  EXPECT_TRUE(In(player, IdleState::Instance()));
  EXPECT_FALSE(player.Caster()->Current().HasSkill());
  EXPECT_EQ(player.Caster()->SkillHandler, nullptr);
}

TEST_F(RoleStatesTest, WindUpShowsItsCastEffectAndSoundOnceEvenWhenReplacedInPlace) {
  ASSERT_TRUE(enemy.UseSkill(kCut, player.UID));
  const std::string cast = "fx Effects/Cast " + std::to_string(enemy.UID) + " 1 follow";
  // Matches whole recorded lines, so the role's UID and the trailing "follow" have to agree as
  // well as the effect's path.
  auto count = [&](const std::string& call) {
    return std::count(battle.fx->calls.begin(), battle.fx->calls.end(), call);
  };
  EXPECT_EQ(count(cast), 1);
  EXPECT_EQ(count("sfx Attack/Swing"), 1);
  // Moves the wind-up to 90 ms first, so that the timer reading 0 after the second cast proves a
  // restart and not just a cast that never advanced.
  battle.Step(3);
  // A forced cast while winding up: the prepare state stays current, its entry does not rerun.
  ASSERT_TRUE(enemy.UseSkill(kCut, player.UID, /*isArmor=*/true));
  EXPECT_TRUE(In(enemy, PrepareState::Instance()));
  EXPECT_EQ(count(cast), 1);
  EXPECT_EQ(enemy.Caster()->Current().timer, 0) << "the new cast winds up from the start";
}

TEST_F(RoleStatesTest, AHeldSkillWithoutAWindUpSoundsItsCueWhenTheHoldStarts) {
  auto count = [&](const std::string& call) {
    return std::count(battle.fx->calls.begin(), battle.fx->calls.end(), call);
  };
  ASSERT_TRUE(enemy.UseSkill(kRoar, player.UID));
  EXPECT_TRUE(In(enemy, ChargeState::Instance()));
  EXPECT_EQ(count("sfx S0"), 1) << "the roar is heard while it gathers";
  // The 40 frames after the release (1200 ms) give a second cue time to show up; the count staying
  // at 1 rules out a repeat at the end of the hold.
  enemy.EndCharge();
  battle.Step(40);
  EXPECT_EQ(count("sfx S0"), 1);
  // A hold followed by a wind-up keeps its cue for the wind-up, once.
  ASSERT_TRUE(player.UseSkill(kSmash, enemy.UID));
  EXPECT_EQ(count("sfx S0"), 1) << "no cue while holding a skill that winds up after";
  // The release enters the wind-up, and the cue sounds with it. The count goes from 1 to 2 because
  // the list still holds the enemy's roar.
  player.EndCharge();
  battle.Step();
  EXPECT_EQ(count("sfx S0"), 2);
}

TEST_F(RoleStatesTest, BreakingAHeldEnemySkillStopsItForGood) {
  ASSERT_TRUE(enemy.UseSkill(kSmash, player.UID));
  battle.Step(5);
  // The break has to close the hold properly: the end-of-charge message goes out once and the
  // current cast is emptied, which is what makes the later EndCharge harmless.
  Send(enemy, MsgDefine::MSG_ROLE_BREAK);
  EXPECT_TRUE(In(enemy, BrokenState::Instance()));
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_SKILL_CHARGE_END, enemy.UID), 1);
  EXPECT_FALSE(enemy.Caster()->Current().HasSkill());
  enemy.EndCharge();  // a late release finds nothing to release
  // 60 frames are 1800 ms, longer than the 1500 ms stun, so a blow merely postponed by the stun
  // would still have been caught.
  battle.Step(60);
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_ATTACK_EFFECT, enemy.UID), 0);
  EXPECT_EQ(Health(player), 1000);
}

TEST_F(RoleStatesTest, DyingWhileHoldingEndsTheHold) {
  ASSERT_TRUE(player.UseSkill(kGuard, enemy.UID));
  // The guard is never released by its owner here, so the single block-end message can only come
  // from leaving the held state for death.
  Send(player, MsgDefine::MSG_ROLE_DEAD);
  EXPECT_TRUE(In(player, DeadState::Instance()));
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_SKILL_BLOCK_END, player.UID), 1);
  EXPECT_EQ(player.Caster()->SkillHandler, nullptr);
}

TEST_F(RoleStatesTest, ABlowOnATargetThatDiedDuringTheWindUpDoesNotLand) {
  ASSERT_TRUE(enemy.UseSkill(kCut, player.UID));
  battle.Step(5);
  // Only the flag is cleared, with no death telegram and no loss of health. Health therefore stays
  // readable at 1000 and would drop if the blow ignored the flag. The 5 + 12 frames reach 510 ms,
  // when the blow is due.
  player.IsAlive = false;
  battle.Step(12);
  EXPECT_EQ(player.Properties().GetDynamicProperty(P::Health_Point), 1000);
  EXPECT_TRUE(In(enemy, RecoverState::Instance())) << "the recovery still runs";
}

TEST_F(RoleStatesTest, HeldBlockIsReleasedToIdleWithItsEndTelegram) {
  ASSERT_TRUE(player.UseSkill(kGuard, enemy.UID));
  EXPECT_TRUE(In(player, ChargeState::Instance()));
  battle.Step(3);
  // Three frames of holding, 3 x 30 ms. The hold counts up in chargeTime and has no end of its own
  // within these frames; EndCharge finishes it.
  EXPECT_EQ(player.Caster()->Current().chargeTime, 90);
  player.EndCharge();
  EXPECT_TRUE(In(player, IdleState::Instance()));
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_SKILL_BLOCK_END, player.UID), 1);
  EXPECT_FALSE(player.Caster()->Current().HasSkill());
  // The block handler is back among the idle ones after the release, so a hold that kept its
  // handler would show here as a count of 0.
  EXPECT_EQ(battle.skills->IdleHandlerCount("BlockHandler"), 1u);
}

TEST_F(RoleStatesTest, HeldSkillsWithAndWithoutWindUp) {
  ASSERT_TRUE(enemy.UseSkill(kRoar, player.UID));
  EXPECT_TRUE(In(enemy, ChargeState::Instance()));
  battle.Step(2);
  // Without a wind-up the release itself sets off the effect: it's logged at 60 ms, the time of
  // the two frames already stepped, and the role is idle before another frame runs.
  enemy.EndCharge();
  EXPECT_TRUE(In(enemy, IdleState::Instance()));
  EXPECT_EQ(battle.log->FirstAt(MsgDefine::MSG_AI_ATTACK_EFFECT, enemy.UID), 60);
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_SKILL_CHARGE_END, enemy.UID), 1);

  ASSERT_TRUE(enemy.UseSkill(kSmash, player.UID));
  battle.Step(4);
  enemy.EndCharge();
  EXPECT_TRUE(In(enemy, PrepareState::Instance())) << "the wind-up follows the hold";
  // 300 ms is a whole number of frames, so the blow lands on the tenth frame exactly, with no
  // rounding up.
  battle.Step(10);  // 300 ms of wind-up
  EXPECT_LT(Health(player), 1000);
  EXPECT_TRUE(In(enemy, RecoverState::Instance()));
}

TEST_F(RoleStatesTest, BrokenWhileBlockingEndsTheBlockAtOnce) {
  ASSERT_TRUE(player.UseSkill(kGuard, enemy.UID));
  battle.Step(2);
  // The break ends the block and starts the stun in the same call: the end message, the empty cast
  // and the stun buff are all there before the next frame.
  Send(player, MsgDefine::MSG_ROLE_BREAK);
  EXPECT_TRUE(In(player, BrokenState::Instance()));
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_SKILL_BLOCK_END, player.UID), 1);
  EXPECT_FALSE(player.Caster()->Current().HasSkill());
  EXPECT_NE(player.Buffs()->GetBuffByGroup("DizBuff"), nullptr);

  // The blow of an enemy now hits instead of being blocked.
  ASSERT_TRUE(enemy.UseSkill(kCut, player.UID));
  battle.Step(17);
  EXPECT_LT(Health(player), 1000);
}

TEST_F(RoleStatesTest, BrokenDuringWindUpNeverLandsAndTheNextCastReplacesIt) {
  ASSERT_TRUE(enemy.UseSkill(kCut, player.UID));
  battle.Step(5);
  Send(enemy, MsgDefine::MSG_ROLE_BREAK);
  EXPECT_TRUE(In(enemy, BrokenState::Instance()));
  // By now 25 frames (750 ms) have passed since the cast, well beyond the 510 ms at which the blow
  // would have landed.
  battle.Step(20);
  EXPECT_EQ(Health(player), 1000);
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_ATTACK_EFFECT, enemy.UID), 0);

  battle.Step(30);  // the 1500 ms stun is over
  ASSERT_TRUE(In(enemy, IdleState::Instance()));
  // A different skill is cast this time, so the skill ID shows that the broken cast was replaced
  // and not resumed.
  ASSERT_TRUE(enemy.UseSkill(kThrust, player.UID));
  EXPECT_EQ(enemy.Caster()->Current().skillID, kThrust);
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_SKILL_BLOCK_END, enemy.UID), 0);
  battle.Step(17);
  EXPECT_LT(Health(player), 1000);
}

// Notes the stun notifications of one role.
struct StunLog {
  // Get yields null when the payload isn't of the asked type, and such a message is skipped. A
  // wrong payload thus shows up as a missing line in the test's comparison.
  void OnStun(int, ObjectRef e) {
    if (const bool* b = e.Get<bool>()) lines.push_back(*b ? "stun on" : "stun off");
  }
  // Collects the share of the stun that is still left, sent once per stun frame and falling to 0
  // on the last one.
  void OnDelay(int, ObjectRef e) {
    if (const float* f = e.Get<float>()) delays.push_back(*f);
  }
  std::vector<std::string> lines;
  std::vector<float> delays;
};

TEST_F(RoleStatesTest, StunLastsBreakStaggerTimeIgnoresASecondBreakAndRestoresPoise) {
  StunLog stun;
  // The handlers point at the local StunLog while the dispatcher belongs to the fixture and
  // outlives the test body, hence the matching removals at the end.
  auto* dispatcher = battle.units->Dispatcher();
  dispatcher->AddObserver(corvid::AI::NotificationHandler(&stun, &StunLog::OnStun),
                          MsgDefine::BATTLE_ROLE_ON_STUN, player.UID);
  dispatcher->AddObserver(corvid::AI::NotificationHandler(&stun, &StunLog::OnDelay),
                          MsgDefine::MSG_STUN_DELAY, player.UID);

  // A real break: the last poise goes, the commit sends the break.
  player.Properties().ModifyDynamicData(P::Poise_Point, -5000);
  battle.Step();
  ASSERT_TRUE(In(player, BrokenState::Instance()));
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_BREAK, player.UID), 1);
  EXPECT_EQ(player.Special().m_staggerTimer, 1500);

  // 1500 - 10 x 30 = 1200. Had the second break restarted the stun, the timer would read 1500
  // again.
  battle.Step(10);
  Send(player, MsgDefine::MSG_ROLE_BREAK);
  EXPECT_EQ(player.Special().m_staggerTimer, 1200) << "a second break does not lengthen it";
  EXPECT_EQ(battle.log->CountOf(MsgDefine::MSG_AI_BREAK, player.UID), 1);

  // 49 frames use up 1470 ms and leave 30, so the role is still stunned; the fiftieth frame brings
  // the timer to 0 and releases it.
  battle.Step(39);  // 49 frames of stun
  EXPECT_TRUE(In(player, BrokenState::Instance()));
  battle.Step();
  EXPECT_TRUE(In(player, IdleState::Instance()));
  EXPECT_EQ(player.Properties().GetDynamicProperty(P::Poise_Point),
            player.Properties().GetProperty(P::Poise_Point));
  EXPECT_EQ(player.Buffs()->GetBuffByGroup("DizBuff"), nullptr);
  EXPECT_EQ(stun.lines, (std::vector<std::string>{"stun on", "stun off"}));
  // One value per stun frame, 1500 / 30 = 50. The first is sent after that frame's 30 ms came off,
  // so it's 1470 of 1500 and not a full 1.
  ASSERT_EQ(stun.delays.size(), 50u);
  EXPECT_FLOAT_EQ(stun.delays.front(), 1470.0f / 1500.0f);
  EXPECT_FLOAT_EQ(stun.delays.back(), 0.0f);
  // No poise recovery while stunned: the delay is renewed to 2000 on every stun frame, and the
  // same frame's timer step takes its 30 ms off.
  EXPECT_EQ(player.Special().m_poiseRecoverTimer, 1970);
  dispatcher->RemoveObserver(corvid::AI::NotificationHandler(&stun, &StunLog::OnStun),
                             MsgDefine::BATTLE_ROLE_ON_STUN, player.UID);
  dispatcher->RemoveObserver(corvid::AI::NotificationHandler(&stun, &StunLog::OnDelay),
                             MsgDefine::MSG_STUN_DELAY, player.UID);
}

TEST_F(RoleStatesTest, StunDelayLongerThanTheStunLeavesInTheFirstFrame) {
  Role& tough =
      battle.AddRole(1, Camp::enemy, {{P::Health_Point, 100}, {P::Stun_Time_Delay, 2000}});
  Send(tough, MsgDefine::MSG_ROLE_BREAK);
  ASSERT_TRUE(In(tough, BrokenState::Instance()));
  // After one frame 1470 ms of stun remain, less than the 2000 ms delay, and the role already
  // leaves. Without the delay it would stay for 50 frames.
  battle.Step();
  EXPECT_TRUE(In(tough, IdleState::Instance()));
}

TEST_F(RoleStatesTest, DeadRoleIgnoresTelegramsAndIsReapedAfter1500ms) {
  Send(enemy, MsgDefine::MSG_ROLE_DEAD);
  ASSERT_TRUE(In(enemy, DeadState::Instance()));
  EXPECT_FALSE(enemy.IsAlive);
  const std::string uid = std::to_string(enemy.UID);
  EXPECT_EQ(battle.world->calls, (std::vector<std::string>{"dead " + uid}));
  const auto& fx = battle.fx->calls;
  EXPECT_NE(std::find(fx.begin(), fx.end(), "lifebar " + uid), fx.end());
  // Each point is looked up on its own, so the order in which they're detached doesn't matter.
  for (int point : {3, 1, 4, 2}) {
    EXPECT_NE(std::find(fx.begin(), fx.end(), "detach " + uid + " " + std::to_string(point)),
              fx.end());
  }

  // Accepting a cast isn't the same as running it: the call returns true, yet the role stays dead
  // and the player's health is untouched at the end.
  EXPECT_TRUE(enemy.UseSkill(kCut, player.UID, /*isArmor=*/true)) << "forced casts still queue";
  Send(enemy, MsgDefine::MSG_ROLE_BREAK);
  EXPECT_TRUE(In(enemy, DeadState::Instance()));
  // 49 frames are 1470 ms, just short of the limit. The next two reach 1500 and 1530 ms, and the
  // removal is asked for twice because the recorder only notes the request.
  battle.Step(49);
  EXPECT_EQ(battle.world->calls.size(), 1u);
  battle.Step(2);
  EXPECT_EQ(battle.world->calls,
            (std::vector<std::string>{"dead " + uid, "remove " + uid, "remove " + uid}));
  EXPECT_EQ(Health(player), 1000);
}

TEST_F(RoleStatesTest, CastThatLostItsSkillReturnsToIdleWithALogLine) {
  ASSERT_TRUE(player.UseSkill(kCut, enemy.UID));
  // Takes the configuration away from under a running wind-up. The next frame has to notice the
  // null, log it and leave the state instead of reading through it.
  player.Caster()->Current().skillCfg = nullptr;
  engine::LogCapture capture;
  battle.Step();
  EXPECT_TRUE(capture.Contains("player的技能数据为空"));
  EXPECT_TRUE(In(player, IdleState::Instance()));
}

// A model whose controller takes the presentation parameters: the wind-up's length and the
// flag of a held skill, which fires no cast trigger of its own.
TEST(RoleStatesModelTest, TheModelLearnsTheWindUpLengthAndWhileASkillIsHeld) {
  // The asset tree must be built before the role's model is set up, since the model's prefab and
  // controller are read from it.
  test::AssetTestTree tree("role_states_model");
  tree.Write("Anim/T.json", R"({"parameters": [{"name": "PrepareTime", "type": "float"},
      {"name": "OnCharge", "type": "bool"}, {"name": "Attack", "type": "trigger"},
      {"name": "Smash", "type": "trigger"}], "states": [{"name": "Idle"}]})");
  tree.Write("Models/Roles/Test.json", R"({"type": "prefab", "name": "Test",
      "components": [{"class": "Animator", "fields": {"controller": "Anim/T"}}]})");
  tree.BuildAndLoad();
  {
    // The inner scope destroys the battle before the scene and lifecycle resets below, so no role
    // outlives the engine state its model lives in.
    SkillsBuffsFixture battle;
    Role& player = battle.AddRole(1, Camp::player, {{P::Health_Point, 1000}});
    Role& enemy = battle.AddRole(2, Camp::enemy, {{P::Health_Point, 1000}});
    player.SetupModel(VInt3(), VInt3(), engine::GameObject::Create("node"), 0);
    engine::Animator* animator = player.Animator();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(player.UseSkill(kCut, enemy.UID));
    EXPECT_FLOAT_EQ(animator->GetFloat("PrepareTime"), 0.5f);
    // 900 ms, past the 810 ms that the first cast needs, so the player is idle again and free to
    // cast the held skill.
    battle.Step(30);
    ASSERT_TRUE(player.UseSkill(kSmash, enemy.UID));
    EXPECT_TRUE(animator->GetBool("OnCharge")) << "held";
    player.EndCharge();
    battle.Step();
    EXPECT_FALSE(animator->GetBool("OnCharge")) << "released into its wind-up";
    // The animator gets seconds while the skill's timing is in milliseconds: 300 ms becomes 0.3.
    // It replaces the 0.5 left by the first cast.
    EXPECT_FLOAT_EQ(animator->GetFloat("PrepareTime"), 0.3f);
    player.DestroyModel();
  }
  engine::SceneManager::Reset();
  engine::Lifecycle::Reset();
}

}  // namespace
}  // namespace vornel
