/*
 * Follows damage from the formula to the commit. One test calls FinalDamage on a hand-made action;
 * the others submit actions through the skills object, where an accepted health change stays
 * pending until the next logic frame. A validate observer can refuse an action on the way. Units
 * are named by UID: a source that is gone costs just its bonuses, while a target that is gone
 * drops the action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actions/DamageAction.h"
#include "battle/actions/PoiseDamageAction.h"
#include "battle/fixtures/BattleFixture.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"

namespace vornel {
namespace {

using fixtures::BattleFixture;
using marrowKite::battle::DamageAction;
using marrowKite::battle::eDamageSource;
using marrowKite::battle::eDamageType;
using marrowKite::battle::PoiseDamageAction;
using P = PropertyTypes;

// Defence comes off first, then the rest is scaled by 1000 + bonus - resistance per mille, clamped
// to 1 .. 9999, with a final floor of 1. So 150 - 20 = 130 gives 130 * 1200 / 1000 = 156; scaling
// before defence would give 160. At the upper clamp 130 * 9999 / 1000 is cut to 1299, and at the
// lower one 0 is raised to 1. Real damage skips defence and factor but keeps the floor.
TEST(DamageSystemTest, FinalDamageAppliesDefenceAndTheClampedBonusFactor) {
  struct Case {
    const char* name;
    eDamageType type;
    int damage;
    int sourcePlus;  // of the damage's kind
    int targetDefence, targetResis;
    int final;
  };
  const std::vector<Case> cases = {
      {"plain physical", eDamageType::Phisical, 150, 0, 20, 0, 130},
      {"defence above the damage leaves 1", eDamageType::Phisical, 30, 0, 50, 0, 1},
      {"bonus 200 per mille", eDamageType::Phisical, 150, 200, 20, 0, 156},
      {"resistance 100 per mille", eDamageType::Phisical, 150, 0, 20, 100, 117},
      {"factor never below 1", eDamageType::Phisical, 150, 0, 20, 5000, 1},
      {"factor never above 9999", eDamageType::Phisical, 150, 50000, 20, 0, 1299},
      {"magical uses the magical pair", eDamageType::Magical, 150, 200, 20, 0, 156},
      {"real ignores defence", eDamageType::Real, 57, 0, 500, 900, 57},
      {"real is at least 1", eDamageType::Real, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFixture battle;
    // Real damage takes the physical side here, which gives its cases a defence and a resistance
    // to ignore.
    const bool magical = c.type == eDamageType::Magical;
    Role& source = battle.AddRole(
        1, Camp::player,
        {{P::Health_Point, 100},
         {magical ? P::Magical_Damage_Plus : P::Phisical_Damage_Plus, c.sourcePlus}});
    Role& target =
        battle.AddRole(2, Camp::enemy,
                       {{P::Health_Point, 100},
                        {magical ? P::Magical_Defense_Point : P::Defense_Point, c.targetDefence},
                        {magical ? P::Magical_Resis : P::Phisical_Resis, c.targetResis},
                        // The other kind's values must not count.
                        {magical ? P::Defense_Point : P::Magical_Defense_Point, 1000}});
    // Built on the stack and handed straight to the formula, so no submission, observer or health
    // change is involved.
    DamageAction action;
    action.sourceUID = source.UID;
    action.targetUID = target.UID;
    action.damage = c.damage;
    action.DamageType = c.type;
    EXPECT_EQ(DamageSystem::FinalDamage(action, &source, target), c.final);
  }
}

// Collects the shown battle texts as "<arg1> <msg1>" while it lives, arg1 being the kind of text.
struct InfoLog {
  InfoLog() {
    MsgManager::Instance().AddObserver(MsgDefine::BATTLE_SHOW_INFO, MsgHandler(this, &InfoLog::On));
  }
  ~InfoLog() {
    MsgManager::Instance().RemoveObserver(MsgDefine::BATTLE_SHOW_INFO,
                                          MsgHandler(this, &InfoLog::On));
  }
  void On(MsgData& msg) { lines.push_back(std::to_string(msg.arg1) + " " + msg.msg1); }
  std::vector<std::string> lines;
};

// Physical damage shows kind 2, magical 5 and a critical of either 4, while real damage shows 6
// even when critical. The critical mark picks the shown kind but does not raise the 25, so 75
// health is left in each case.
TEST(DamageSystemTest, ADamageTakesHealthAtTheCommitAndShowsItsKind) {
  struct Case {
    eDamageType type;
    bool critical;
    int kind;
  };
  for (const Case& c : {Case{eDamageType::Phisical, false, 2}, Case{eDamageType::Phisical, true, 4},
                        Case{eDamageType::Magical, false, 5}, Case{eDamageType::Magical, true, 4},
                        Case{eDamageType::Real, true, 6}}) {
    SCOPED_TRACE(c.kind);
    BattleFixture battle;
    Role& source = battle.AddRole(1, Camp::player, {{P::Health_Point, 100}});
    Role& target = battle.AddRole(2, Camp::enemy, {{P::Health_Point, 100}});
    InfoLog info;
    auto* action = battle.skills->DequeueAction<DamageAction>();
    action->sourceUID = source.UID;
    action->targetUID = target.UID;
    action->damage = 25;
    action->DamageType = c.type;
    action->isCritical = c.critical;
    battle.skills->SubmitAction(source.UID, action);
    EXPECT_EQ(target.Properties().GetDynamicProperty(P::Health_Point), 100);  // pending
    battle.LogicFrame();
    EXPECT_EQ(target.Properties().GetDynamicProperty(P::Health_Point), 75);
    EXPECT_EQ(info.lines, std::vector<std::string>{std::to_string(c.kind) + " -25"});
  }
}

// The missing source's 1000 per mille bonus must not count: 110 - 10 = 100 leaves 400 of 500
// health, where the bonus would double the loss to 200 and leave 300.
TEST(DamageSystemTest, ADamageWhoseSourceIsGoneStillLandsWithoutSourceBonuses) {
  BattleFixture battle;
  Role& source =
      battle.AddRole(1, Camp::player, {{P::Health_Point, 100}, {P::Phisical_Damage_Plus, 1000}});
  Role& target = battle.AddRole(2, Camp::enemy, {{P::Health_Point, 500}, {P::Defense_Point, 10}});
  battle.units->UnregisterEntity(&source);
  auto* action = battle.skills->DequeueAction<DamageAction>();
  action->sourceUID = source.UID;
  action->targetUID = target.UID;
  action->damage = 110;
  action->SourceType = eDamageSource::Buff;
  battle.skills->SubmitAction(source.UID, action);
  battle.LogicFrame();
  EXPECT_EQ(target.Properties().GetDynamicProperty(P::Health_Point), 400);  // not 300
}

TEST(DamageSystemTest, DamageAndPoiseDamageAimedAtAUnitThatIsGoneAreDropped) {
  BattleFixture battle;
  Role& source = battle.AddRole(1, Camp::player, {{P::Health_Point, 100}});
  Role& target = battle.AddRole(2, Camp::enemy, {{P::Health_Point, 100}});
  battle.units->UnregisterEntity(&target);
  auto* damage = battle.skills->DequeueAction<DamageAction>();
  damage->sourceUID = source.UID;
  damage->targetUID = target.UID;
  damage->damage = 50;
  battle.skills->SubmitAction(source.UID, damage);
  auto* poise = battle.skills->DequeueAction<PoiseDamageAction>();
  poise->sourceUID = source.UID;
  poise->targetUID = target.UID;
  poise->poiseDamage = 50;
  battle.skills->SubmitAction(source.UID, poise);
  // Checked without running a frame, because an accepted damage would already show as a pending
  // change. The recovery timer at 0 covers the poise part.
  EXPECT_FALSE(target.Properties().HasPendingChanges());
  EXPECT_EQ(target.Special().m_poiseRecoverTimer, 0);
}

// A validate observer that refuses every damage.
struct Veto {
  void On(int, ObjectRef payload) {
    payload.Get<DamageAction>()->verified = false;
    ++seen;
  }
  // Shows that the observer really ran, so the unchanged health can be put down to the veto.
  int seen = 0;
};

TEST(DamageSystemTest, AVetoedDamageNeverReachesItsEffect) {
  BattleFixture battle;
  Role& source = battle.AddRole(1, Camp::player, {{P::Health_Point, 100}});
  Role& target = battle.AddRole(2, Camp::enemy, {{P::Health_Point, 100}});
  Veto veto;
  battle.units->Dispatcher()->AddObserver(corvid::AI::NotificationHandler(&veto, &Veto::On),
                                          "DamageAction");
  auto* action = battle.skills->DequeueAction<DamageAction>();
  action->sourceUID = source.UID;
  action->targetUID = target.UID;
  action->damage = 50;
  battle.skills->SubmitAction(source.UID, action);
  battle.LogicFrame();
  EXPECT_EQ(veto.seen, 1);
  EXPECT_EQ(target.Properties().GetDynamicProperty(P::Health_Point), 100);
  // battle outlives veto, so the observer is taken off before veto is destroyed.
  battle.units->Dispatcher()->RemoveObserver(corvid::AI::NotificationHandler(&veto, &Veto::On),
                                             "DamageAction");
}

}  // namespace
}  // namespace vornel
