/*
 * These tests drive roles and small note-taking units through a BattleFixture, covering a role's
 * stats, skills, stagger, stun and model, then how the unit system lists, messages and purges its
 * units. The usual path is to put a unit into the battle with AddRole or RegisterEntity, act on
 * it, and run LogicFrame, because a queued cast starts and an unregistered unit is purged in that
 * step. Units that live on the test's own stack are unregistered and given one more logic frame
 * before they go out of scope. Several units write to one shared vector, so its order shows the
 * order in which they were called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/BuffGroup.h"
#include "battle/fixtures/BattleFixture.h"
#include "battle/skills/SkillCaster.h"
#include "battle/units/IRoleBrain.h"
#include "battle/units/Unit.h"
#include "core/MsgDefine.h"
#include "data/assets/AssetTestTree.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "math/LogicGameObject.h"

namespace vornel {
namespace {

using fixtures::BattleFixture;
using P = PropertyTypes;

// The weapon's skill always comes first, then the listed ones: role 1's "0,201" gives {101, 201}
// with the 0 dropped. Role 3 ends up with the weapon's skill alone.
TEST(RoleTest, AttackSkillsStartWithTheWeaponsBasicSkillAndSkipZeroEntries) {
  BattleFixture battle;
  struct Case {
    int roleID;
    std::vector<int> skills;
  };
  // Role 1 wields a Single weapon (101) and lists "0,201"; role 2 a Spear (102) and "201".
  for (const Case& c : {Case{1, {101, 201}}, Case{2, {102, 201}}, Case{3, {101}}}) {
    SCOPED_TRACE("role " + std::to_string(c.roleID));
    // Built directly and never registered, so the skill list, camp and alive flag come from
    // construction alone, without a logic frame.
    Role role(c.roleID, Camp::enemy);
    EXPECT_EQ(role.AttackSkillList, c.skills);
    EXPECT_EQ(role.Camp, Camp::enemy);
    EXPECT_TRUE(role.IsAlive);
  }
}

TEST(RoleTest, TheConfigScalesBasesFromElsewhereAndEveryRoleGetsPoiseAndCriticalDamage) {
  BattleFixture battle;
  // Role 3: Hp 500, Atk 200, Def 100, Defm -100, Blk -500 per mille.
  Role& role = battle.AddRole(3, Camp::enemy,
                              {{P::Health_Point, 1000},
                               {P::Attack_Point, 100},
                               {P::Defense_Point, 100},
                               {P::Magical_Defense_Point, 100}});
  const Propertys& p = role.Properties();
  // Each base is multiplied by (1000 + per mille) / 1000: 1000 x 1.5 = 1500, 100 x 1.2 = 120, 100
  // x 1.1 = 110 and 100 x 0.9 = 90.
  EXPECT_EQ(p.GetProperty(P::Health_Point), 1500);
  EXPECT_EQ(p.GetProperty(P::Attack_Point), 120);
  EXPECT_EQ(p.GetProperty(P::Defense_Point), 110);
  EXPECT_EQ(p.GetProperty(P::Magical_Defense_Point), 90);
  // No poise was passed to AddRole, so this 1000 is the role's own base; Blk -500 then halves the
  // maximum to 500. The critical damage below is likewise not among the given values.
  EXPECT_EQ(p.GetBaseProperty(P::Poise_Point), 1000);
  EXPECT_EQ(p.GetProperty(P::Poise_Point), 500);
  EXPECT_EQ(p.GetProperty(P::Critical_Damage), 500);
  // The current values start at the scaled maxima, 1500 and 500, not at the bases of 1000.
  EXPECT_EQ(p.GetDynamicProperty(P::Health_Point), 1500);
  EXPECT_EQ(p.GetDynamicProperty(P::Poise_Point), 500);
}

TEST(RoleTest, AnUnknownRoleIsNamedAndStillSafeToUse) {
  BattleFixture battle;
  // Opened before AddRole, since the missing row is reported while the role is being made.
  engine::LogCapture capture;
  Role& role = battle.AddRole(424242, Camp::enemy, {{P::Health_Point, 100}});
  EXPECT_TRUE(capture.ContainsFragment("RoleCfg has no row with ID 424242"));
  EXPECT_TRUE(role.AttackSkillList.empty());
  // Without a row there is no Blk to scale by, so the maximum stays at the base of 1000.
  EXPECT_EQ(role.Properties().GetProperty(P::Poise_Point), 1000);
  role.BlockStagger(false);  // no config: no stagger length
  EXPECT_EQ(role.Special().m_staggerTimer, 0);
  // No expectation follows: the check is that a role without a config gets through its logic
  // steps.
  battle.LogicFrames(2);
}

TEST(RoleTest, BlockStaggerOnlyRaisesTheTimerOfALivingRole) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 100}});  // 250 ms
  struct Case {
    int before;
    bool alive;
    int after;
  };
  // The timer becomes the larger of its old value and the role's 250, so a longer stagger of 400
  // is never cut short. A dead role keeps its 0.
  for (const Case& c :
       {Case{0, true, 250}, Case{100, true, 250}, Case{400, true, 400}, Case{0, false, 0}}) {
    // Timer and alive flag are both overwritten on each pass, so one role serves every case and
    // nothing carries over from the case before.
    role.Special().m_staggerTimer = c.before;
    role.IsAlive = c.alive;
    role.BlockStagger(false);
    EXPECT_EQ(role.Special().m_staggerTimer, c.after) << c.before << (c.alive ? "" : " dead");
  }
  // The last case leaves the role dead, so the flag is put back before the battle is torn down.
  role.IsAlive = true;
}

TEST(RoleTest, ResetPoiseRecoverSetsTheTwoSecondDelay) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 100}});
  role.ResetPoiseRecover();
  EXPECT_EQ(role.Special().m_poiseRecoverTimer, 2000);
}

TEST(RoleTest, ADeadRoleTakesOnlyForcedSkills) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 100}});
  // Health is still 100 here, so the refusals hang on the flag and not on health. The forced call
  // comes last, so that nothing it queues can be the cause of them.
  role.IsAlive = false;
  EXPECT_FALSE(role.UseSkill(101, role.UID));
  EXPECT_FALSE(role.UseSkill(300, role.UID));  // even a block
  EXPECT_TRUE(role.UseSkill(101, role.UID, true));
}

TEST(RoleTest, AnUnknownSkillIsRefusedEvenWhenForced) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 100}});
  Role& foe = battle.AddRole(2, Camp::enemy, {{P::Health_Point, 100}});
  engine::LogCapture log;
  EXPECT_FALSE(role.UseSkill(4242, foe.UID));
  // Forcing gets past the alive check, as the test above shows, but not past the lookup of the
  // skill.
  EXPECT_FALSE(role.UseSkill(4242, foe.UID, true));
  EXPECT_TRUE(log.ContainsFragment("4242"));
  // An accepted skill starts its cast in a logic frame, so idleness is checked after one; before
  // it, a wrongly queued skill would not show yet.
  battle.LogicFrame();
  EXPECT_TRUE(role.IsIdle()) << "nothing was queued";
}

TEST(RoleTest, ARoleRemovedMidCastReturnsItsSkillHandlerToThePool) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 100}});
  Role& foe = battle.AddRole(2, Camp::enemy, {{P::Health_Point, 100}});
  ASSERT_TRUE(role.UseSkill(101, foe.UID));
  battle.LogicFrame();  // the cast starts and takes a handler
  ASSERT_NE(role.Caster()->SkillHandler, nullptr);
  // Counted while the cast still holds its handler, so its return must raise the count by exactly
  // one.
  const std::size_t idle = battle.skills->IdleHandlerCount("AttackHandler");

  // Unregistering leaves the cast in place; the handler goes back when the purge in the next frame
  // clears the role.
  battle.units->UnregisterEntity(&role);
  battle.LogicFrame();  // the purge
  EXPECT_EQ(role.Caster()->SkillHandler, nullptr);
  EXPECT_EQ(battle.skills->IdleHandlerCount("AttackHandler"), idle + 1);
}

TEST(RoleTest, ABusyRoleTakesOnlyBlocks) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 100}});
  Role& foe = battle.AddRole(2, Camp::enemy, {{P::Health_Point, 100}});
  ASSERT_TRUE(role.UseSkill(101, foe.UID));
  battle.LogicFrame();  // the cast starts: the role leaves its idle state
  ASSERT_FALSE(role.IsIdle());
  // Neither call is forced. Skill 102 is turned away because the cast of 101 is still running,
  // while 300, a block, gets through.
  EXPECT_FALSE(role.UseSkill(102, foe.UID));
  EXPECT_TRUE(role.UseSkill(300, foe.UID));
}

TEST(RoleTest, AStunAddsTheStunBuffOnlyWhenNoneIsActive) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 100}});
  ASSERT_EQ(role.Buffs()->GetBuffByGroup("DizBuff"), nullptr);
  role.Stun();
  const auto* stun = role.Buffs()->GetBuffByGroup("DizBuff");
  ASSERT_NE(stun, nullptr);
  // Counted after the first stun. The second must leave both the count and the pointer as they
  // were, so the running buff is neither doubled nor replaced.
  const std::size_t count = role.Buffs()->Buffs().size();
  role.Stun();
  EXPECT_EQ(role.Buffs()->Buffs().size(), count);
  EXPECT_EQ(role.Buffs()->GetBuffByGroup("DizBuff"), stun);
}

TEST(RoleTest, SettingUpAModelTwiceKeepsTheFirst) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 100}});
  // Covers both calls, so a count of 1 means that the first setup did not log the message and the
  // second did.
  engine::LogCapture capture;
  role.SetupModel(VInt3(), VInt3(), nullptr, 0);
  EXPECT_TRUE(role.HasModel());
  role.SetupModel(VInt3(), VInt3(), nullptr, 0);
  EXPECT_EQ(capture.Count("重复初始化模型!"), 1u);
  role.DestroyModel();
  EXPECT_FALSE(role.HasModel());
  // Destroying the model also ends the subscription, and an unsubscribed role is neither broken
  // nor killed when its poise and health run out.
  EXPECT_FALSE(role.Special().IsSubscribed());
}

TEST(RoleTest, SetupModelPlacesTheScaledModelUnderItsNodeAndFindsItsParts) {
  test::AssetTestTree tree("role_model");
  // The bind point sits two levels down, under Rig, so the search has to go deeper than direct
  // children. There is no point_block, which gives the lookup below its missing case.
  tree.Write("Models/Roles/Test.json", R"({"type": "prefab", "name": "Test",
      "components": [{"class": "Animator"}],
      "children": [{"name": "Rig", "children": [{"name": "point_body"}]}]})");
  tree.BuildAndLoad();
  {
    BattleFixture battle;
    Role& role = battle.AddRole(2, Camp::enemy, {{P::Health_Point, 100}});
    engine::GameObject* node = engine::GameObject::Create("enemyPoint");
    role.SetupModel(VInt3(1000, 0, 2000), VInt3(0, 0, -1000), node, 0);
    ASSERT_NE(role.Model(), nullptr);
    EXPECT_EQ(role.Model()->GetGameObject().Parent(), node);
    EXPECT_EQ(role.Model()->transform().position(), VInt3(1000, 0, 2000));
    // SetupModel is given no scale; the 1.5 belongs to the role.
    EXPECT_FLOAT_EQ(role.Model()->transform().localScale().x, 1.5f);
    EXPECT_NE(role.Animator(), nullptr);
    ASSERT_NE(role.BindPoint(BindPoints::point_body), nullptr);
    EXPECT_EQ(role.BindPoint(BindPoints::point_body)->Name(), "point_body");
    // A bind point that the prefab lacks comes back as null, so callers have to check for it.
    EXPECT_EQ(role.BindPoint(BindPoints::point_block), nullptr);
    EXPECT_TRUE(role.Special().IsSubscribed());
    role.DestroyModel();
    EXPECT_EQ(role.Model(), nullptr);
  }
  // Static state shared with later tests, reset only once the inner scope has ended the battle
  // that uses it.
  engine::SceneManager::Reset();
  engine::Lifecycle::Reset();
}

// A unit that notes its calls.
class JournalUnit : public Unit {
 public:
  // The journal is borrowed, so it must outlive the unit; the tests declare it first.
  explicit JournalUnit(std::vector<std::string>* journal) : m_journal(journal) {}
  void Update(float) override { Note("update"); }
  void Clear() override { Note("clear"); }
  void UpdateLogic(int) override { Note("logic"); }
  void LateUpdateLogic() override { Note("late"); }

 private:
  // The UID prefix tells units in one journal apart: unit 7 writes "7 update".
  void Note(const char* what) { m_journal->push_back(std::to_string(UID) + " " + what); }
  std::vector<std::string>* m_journal;
};

// Notes the ids of the telegrams it gets, as "<who>:<msg>".
class TelegramNotes : public Unit {
 public:
  TelegramNotes(std::string name, std::vector<std::string>* notes)
      : m_name(std::move(name)), m_notes(notes) {}
  bool HandleMessage(const corvid::AI::Telegram& telegram) override {
    m_notes->push_back(m_name + ":" + std::to_string(telegram.msg));
    return false;
  }

 private:
  std::string m_name;
  std::vector<std::string>* m_notes;
};

// A brain that says nothing about what it reacts to, so it hears every telegram.
class NotingBrain : public IRoleBrain {
 public:
  explicit NotingBrain(std::vector<std::string>* notes) : m_notes(notes) {}
  void OnCreate(Role*) override {}
  bool HandleMessage(const corvid::AI::Telegram& telegram) override {
    m_notes->push_back("brain:" + std::to_string(telegram.msg));
    return false;
  }
  void UpdateLogic(int) override {}
  void Reset() override {}
  void Start(Role*) override {}
  void Stop() override {}
  void OnModelDestroyed() override {}

 private:
  std::vector<std::string>* m_notes;
};

TEST(UnitSystemTest, TelegramsToAllPassByOnlyTheRolesThatCannotReact) {
  BattleFixture battle;
  std::vector<std::string> notes;
  TelegramNotes first("first", &notes);
  // The role is registered between two noting units, so that its place in the delivery order can
  // be read from the notes.
  battle.units->RegisterEntity(&first);
  Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 500}});
  TelegramNotes last("last", &notes);
  battle.units->RegisterEntity(&last);

  struct Case {
    int msg;
    bool reacts;
  };
  // This role has no brain yet, so the answers are its own: it may react to the first four
  // messages and not to the last three.
  for (const Case& c : {Case{MsgDefine::MSG_ROLE_DEAD, true}, Case{MsgDefine::MSG_ROLE_BREAK, true},
                        Case{MsgDefine::MSG_SKILL_CHECK, true},
                        Case{MsgDefine::MSG_SKILL_END_CHARGE, true},
                        Case{MsgDefine::MSG_ROLE_BREAK_END, false},
                        Case{MsgDefine::MSG_AI_ATTACK_EFFECT, false},
                        Case{MsgDefine::MSG_AI_SKILL_START, false}}) {
    EXPECT_EQ(role.MayReactTo(c.msg), c.reacts) << c.msg;
  }

  auto* dispatcher = battle.units->Dispatcher();
  const int effect = MsgDefine::MSG_AI_ATTACK_EFFECT;
  const std::string e = std::to_string(effect);
  dispatcher->DispatchMessage(role.UID, corvid::AI::MessageDispatcher::RECEIVER_ALL, effect);
  // A role without a brain writes no notes, so this shows that its neighbours are still reached;
  // MayReactTo above shows that the role itself does not react.
  EXPECT_EQ(notes, (std::vector<std::string>{"first:" + e, "last:" + e}));

  // A brain that may react to anything puts the role back on the list, in its place.
  notes.clear();
  // The role takes ownership of the brain, while the notes stay with the test. Its entry must land
  // between "first" and "last", not at the end.
  role.SetupBrain(std::make_unique<NotingBrain>(&notes));
  dispatcher->DispatchMessage(role.UID, corvid::AI::MessageDispatcher::RECEIVER_ALL, effect);
  EXPECT_EQ(notes, (std::vector<std::string>{"first:" + e, "brain:" + e, "last:" + e}));

  // A unit listed later hears the next one.
  notes.clear();
  TelegramNotes late("late", &notes);
  battle.units->RegisterEntity(&late);
  // The sender is not left out of a telegram to all: late sends this one and hears it too.
  dispatcher->DispatchMessage(late.UID, corvid::AI::MessageDispatcher::RECEIVER_ALL, effect);
  EXPECT_EQ(notes, (std::vector<std::string>{"first:" + e, "brain:" + e, "last:" + e,
                                             "late:" + e}));
  for (Unit* unit : std::vector<Unit*>{&first, &last, &late}) battle.units->UnregisterEntity(unit);
  battle.LogicFrame();
}

TEST(UnitSystemTest, UidsAreUniqueAndOnlyCountUp) {
  // Peeking does not use up a number. The UIDs are compared with this start value because every
  // unit made earlier in the process has already moved the counter on.
  const int next = Unit::PeekNextUID();
  std::vector<std::string> journal;
  JournalUnit a(&journal);
  JournalUnit b(&journal);
  EXPECT_EQ(a.UID, next);
  EXPECT_EQ(b.UID, next + 1);
  EXPECT_EQ(Unit::PeekNextUID(), next + 2);
}

TEST(UnitSystemTest, ASecondUnitWithTheSameUidIsRefused) {
  BattleFixture battle;
  std::vector<std::string> journal;
  JournalUnit unit(&journal);
  engine::LogCapture capture;
  battle.units->RegisterEntity(&unit);
  // The unit is still active, so this call is refused and logged and the list keeps its single
  // entry. A unit waiting for its purge is treated differently, as a later test shows.
  battle.units->RegisterEntity(&unit);
  EXPECT_EQ(capture.Count("注册单位时已经存在相同的uid：" + std::to_string(unit.UID)), 1u);
  EXPECT_EQ(battle.units->AllEntities().size(), 1u);
  battle.units->UnregisterEntity(&unit);
  battle.LogicFrame();
}

TEST(UnitSystemTest, AnUnregisteredUnitLeavesTheListAtTheNextLogicFrame) {
  BattleFixture battle;
  std::vector<std::string> journal;
  JournalUnit a(&journal);
  JournalUnit b(&journal);
  battle.units->RegisterEntity(&a);
  battle.units->RegisterEntity(&b);
  // This sets the flag and drops the UID from the lookup at once, but the list keeps its entry
  // until the purge. Code that walks AllEntities can therefore still meet removed units.
  battle.units->UnregisterEntity(&a);
  EXPECT_TRUE(a.IsRemoved);
  EXPECT_EQ(battle.units->GetEntityByID(a.UID), nullptr);
  EXPECT_EQ(battle.units->GetEntityByID(b.UID), &b);
  ASSERT_EQ(battle.units->AllEntities().size(), 2u);  // still listed

  battle.units->OnUpdate(0.016f);     // rendered frames reach it still
  battle.units->OnLateUpdateLogic();  // the late step does not
  battle.LogicFrame();                // purged: cleared, not updated
  const std::string ua = std::to_string(a.UID) + " ";
  const std::string ub = std::to_string(b.UID) + " ";
  // OnUpdate wrote the first two entries and the late step the third. LogicFrame wrote the rest:
  // the purge clears a before b gets its logic step and then its late step.
  EXPECT_EQ(journal, (std::vector<std::string>{ua + "update", ub + "update", ub + "late",
                                               ua + "clear", ub + "logic", ub + "late"}));
  EXPECT_EQ(battle.units->AllEntities(), std::vector<Unit*>{&b});
  battle.units->UnregisterEntity(&b);
  battle.LogicFrame();
}

TEST(UnitSystemTest, AUnitRegisteredAgainBeforeItsPurgeIsListedOnce) {
  BattleFixture battle;
  std::vector<std::string> journal;
  JournalUnit unit(&journal);
  battle.units->RegisterEntity(&unit);
  battle.units->UnregisterEntity(&unit);
  // The first entry is still listed, so registering has to withdraw the pending removal rather
  // than add a second entry. The frame below must then not purge the unit.
  battle.units->RegisterEntity(&unit);
  EXPECT_FALSE(unit.IsRemoved);
  battle.LogicFrame();
  EXPECT_EQ(battle.units->AllEntities(), std::vector<Unit*>{&unit});
  EXPECT_EQ(battle.units->GetEntityByID(unit.UID), &unit);
  battle.units->UnregisterEntity(&unit);
  battle.LogicFrame();
}

TEST(UnitSystemTest, AUnitDestroyedWhileRegisteredLeavesNoPointerBehind) {
  BattleFixture battle;
  std::vector<std::string> journal;
  int uid = -1;
  {
    // The inner scope destroys the unit without unregistering it, so its destruction alone has to
    // remove it from both the lookup and the list, with no logic frame in between.
    JournalUnit unit(&journal);
    uid = unit.UID;
    battle.units->RegisterEntity(&unit);
  }
  EXPECT_EQ(battle.units->GetEntityByID(uid), nullptr);
  EXPECT_TRUE(battle.units->AllEntities().empty());
  battle.LogicFrame();  // nothing left to touch
  // Not even Clear was called, unlike in a normal purge.
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace vornel
