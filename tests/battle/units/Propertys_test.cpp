/*
 * Checks how a role's properties change: edits are queued, summed and applied together when a
 * logic frame commits them, and observers are then told through the dispatcher. A value is its
 * base scaled by a per-mille bonus; health and poise also have a current value, kept between 0 and
 * that maximum. The tests queue changes, run a frame and compare the committed values, and some
 * also compare the exact notifications sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/fixtures/BattleFixture.h"
#include "battle/units/PropertyChangeData.h"
#include "battle/units/PropertyData.h"
#include "battle/units/PropertyTypeExtensions.h"
#include "engine/Log.h"

namespace vornel {
namespace {

using fixtures::BattleFixture;
using P = PropertyTypes;

// Every change notification of one role, in delivery order, as "key=value".
struct ChangeLog {
  // The sender is kept in the line too, so a notification sent for the wrong role fails the
  // comparison.
  void On(int sender, ObjectRef payload) {
    const auto* record = payload.Get<PropertyChangeData>();
    ASSERT_NE(record, nullptr);
    lines.push_back(std::string(record->msg) + "=" + std::to_string(record->value) + "@" +
                    std::to_string(sender));
  }
  // Subscribes to two keys per property: the one ending in ".d" for the current value and the one
  // ending in ".f" for the computed value. The log registers its own address, so it must stay in
  // place while the battle sends messages.
  void Watch(UnitSystem& units, const Role& role, std::vector<P> types) {
    for (P type : types) {
      for (auto key : {PropertyTypeExtensions::DynamicChangeMsg(type),
                       PropertyTypeExtensions::FixedChangeMsg(type)}) {
        units.Dispatcher()->AddObserver(corvid::AI::NotificationHandler(this, &ChangeLog::On), key,
                                        role.UID);
      }
    }
  }
  std::vector<std::string> lines;
};

// Builds the same text as ChangeLog::On, so expected and received records compare as plain
// strings. The two formats have to change together.
std::string Line(std::string_view key, int value, const Role& role) {
  return std::string(key) + "=" + std::to_string(value) + "@" + std::to_string(role.UID);
}

TEST(PropertysTest, ANewRoleReadsZeroUntilItsFirstCommitThenItsMaxima) {
  BattleFixture battle;
  // Built and registered by hand to see the role before its first commit; the tests that use
  // AddRole start from values already committed.
  Role role(1, Camp::player);
  battle.units->RegisterEntity(&role);
  role.Properties().ModifyBaseData(P::Health_Point, 800);
  EXPECT_EQ(role.Properties().GetDynamicProperty(P::Health_Point), 0);
  EXPECT_EQ(role.Properties().GetDynamicProperty(P::Poise_Point), 0);
  EXPECT_EQ(role.Properties().GetProperty(P::Poise_Point), 0);  // base 1000 is still pending

  ChangeLog log;
  log.Watch(*battle.units, role, {P::Health_Point, P::Poise_Point, P::Critical_Damage});
  battle.LogicFrame();
  EXPECT_EQ(role.Properties().GetDynamicProperty(P::Health_Point), 800);
  EXPECT_EQ(role.Properties().GetDynamicProperty(P::Poise_Point), 1000);
  EXPECT_EQ(role.Properties().GetProperty(P::Critical_Damage), 500);
  // Values in the order first marked (poise and critical damage by the constructor, then
  // health), then the current values in the order their changes were queued.
  EXPECT_EQ(log.lines, (std::vector<std::string>{Line("5.f", 1000, role), Line("12.f", 500, role),
                                                 Line("1.f", 800, role), Line("5.d", 1000, role),
                                                 Line("1.d", 800, role)}));
  // The role is destroyed before the battle, being declared after it, so it has to leave the unit
  // system first.
  battle.units->UnregisterEntity(&role);
}

TEST(PropertysTest, ChangesInOneFrameAreSummedBeforeTheClamp) {
  struct Case {
    const char* name;
    std::vector<int> changes;  // to the current health of a role at 500 of 500
    int health;
    int posted;  // value of the one "1.d" record
  };
  const std::vector<Case> cases = {
      {"damage 30 and healing 50 net out at full health", {-30, 50}, 500, 0},
      {"healing first, then damage", {50, -30}, 500, 0},
      {"two blows", {-30, -40}, 430, -70},
      {"overkill stops at zero", {-400, -400, 100}, 0, -500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFixture battle;
    Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 500}});
    ChangeLog log;
    log.Watch(*battle.units, role, {P::Health_Point});
    // Clamping each change by itself would give other results. In the overkill case 500 - 400 -
    // 400 + 100 is -200, which stops at 0; clamped step by step it would end at 100.
    for (int change : c.changes) role.Properties().ChangeDynamicProperty(P::Health_Point, change);
    EXPECT_EQ(role.Properties().GetDynamicProperty(P::Health_Point), 500);  // still pending
    battle.LogicFrame();
    EXPECT_EQ(role.Properties().GetDynamicProperty(P::Health_Point), c.health);
    // The record carries the change that took effect, not the sum asked for: -500 for the
    // overkill, and 0 at full health, where a record is still sent.
    EXPECT_EQ(log.lines, std::vector<std::string>{Line("1.d", c.posted, role)});
  }
}

TEST(PropertysTest, ChangingAMaximumMovesTheCurrentValueInTheSameCommit) {
  struct Case {
    const char* name;
    P type;
    int damageFirst;  // current value lost in an earlier frame
    int baseChange;
    int max;
    int current;
  };
  const std::vector<Case> cases = {
      {"max health +100 raises current health", P::Health_Point, 0, 100, 600, 600},
      {"max health +100 on a wounded role", P::Health_Point, 250, 100, 600, 350},
      {"max poise -100 lowers current poise", P::Poise_Point, 0, -100, 900, 900},
      {"max poise -100 never goes below zero", P::Poise_Point, 950, -100, 900, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFixture battle;
    Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 500}});
    // Committed in a frame of its own, so the change of the maximum meets a settled value: 500 -
    // 250 = 250, then +100 makes 350. For poise 1000 - 950 leaves 50, and -100 stops at 0.
    role.Properties().ChangeDynamicProperty(c.type, -c.damageFirst);
    battle.LogicFrame();
    role.Properties().ModifyBaseData(c.type, c.baseChange);
    battle.LogicFrame();
    EXPECT_EQ(role.Properties().GetProperty(c.type), c.max);
    EXPECT_EQ(role.Properties().GetDynamicProperty(c.type), c.current);
  }
}

TEST(PropertysTest, ARoleThatIsNotAliveKeepsItsChangesPending) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 500}});
  role.IsAlive = false;
  role.Properties().ChangeDynamicProperty(P::Health_Point, -100);
  role.Properties().ModifyBaseData(P::Attack_Point, 40);
  // Three frames pass and nothing is applied or dropped, neither the damage nor the new base
  // value.
  battle.LogicFrames(3);
  EXPECT_EQ(role.Properties().GetDynamicProperty(P::Health_Point), 500);
  EXPECT_EQ(role.Properties().GetProperty(P::Attack_Point), 0);
  EXPECT_TRUE(role.Properties().HasPendingChanges());
  role.IsAlive = true;  // revived: the changes held back land now
  battle.LogicFrame();
  EXPECT_EQ(role.Properties().GetDynamicProperty(P::Health_Point), 400);
  EXPECT_EQ(role.Properties().GetProperty(P::Attack_Point), 40);
}

TEST(PropertysTest, SetsComputeFromTheCommittedValueSoTwoSetsAddUp) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Attack_Point, 100}});
  // A set is turned into a difference to the committed value. Both calls still see 100 and queue
  // +200 each, so calling it twice in a frame doesn't end at 300.
  role.Properties().SetBaseProperty(P::Attack_Point, 300);
  role.Properties().SetBaseProperty(P::Attack_Point, 300);
  battle.LogicFrame();
  EXPECT_EQ(role.Properties().GetBaseProperty(P::Attack_Point), 500);  // 100 + 200 + 200

  // 500 x (1000 + 250) / 1000 = 625.
  role.Properties().SetPercProperty(P::Attack_Point, 250);
  battle.LogicFrame();
  EXPECT_EQ(role.Properties().GetProperty(P::Attack_Point), 625);
}

TEST(PropertysTest, ValueIsBaseScaledByPerMilleTruncatedTowardZero) {
  struct Case {
    int base;
    int perc;
    int value;
  };
  // 100 x 1155 / 1000 is 115.5 and gives 115; -7 x 1500 / 1000 is -10.5 and gives -10, where
  // rounding down would give -11. In the last case the product is 3,000,000,000, above the 32-bit
  // signed limit.
  const std::vector<Case> cases = {
      {100, 0, 100}, {100, 155, 115},         {-7, 500, -10},
      {3, -500, 1},  {2000000, 500, 3000000},  // the product needs 64 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + " x " + std::to_string(c.perc));
    BattleFixture battle;
    Role& role = battle.AddRole(1, Camp::player);
    role.Properties().ModifyBaseData(P::Defense_Point, c.base);
    role.Properties().ModifyPrecData(P::Defense_Point, c.perc);
    battle.LogicFrame();
    EXPECT_EQ(role.Properties().GetProperty(P::Defense_Point), c.value);
  }
}

TEST(PropertysTest, AddAndRemovePropertyMoveBaseAndPerMilleTogether) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Attack_Point, 100}});
  // The flat 20 is added before the 500 per mille applies: (100 + 20) x 1.5 = 180. Removal takes
  // both parts back and returns to exactly 100.
  const PropertyData bonus{P::Attack_Point, 20, 500};
  role.Properties().AddProperty(bonus);
  battle.LogicFrame();
  EXPECT_EQ(role.Properties().GetProperty(P::Attack_Point), 180);
  role.Properties().RemoveProperty(bonus);
  battle.LogicFrame();
  EXPECT_EQ(role.Properties().GetProperty(P::Attack_Point), 100);
}

TEST(PropertysTest, OnlyHealthAndPoiseHaveCurrentValues) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Attack_Point, 100}});
  engine::LogCapture capture;
  // A property without a current value is logged by name and nothing is queued.
  role.Properties().ChangeDynamicProperty(P::Attack_Point, 5);
  role.Properties().SetDynamicProperty(P::Dodge_Rate, 5);
  EXPECT_EQ(capture.Count("不存在的动态属性 Attack_Point"), 1u);
  EXPECT_EQ(capture.Count("不存在的动态属性 Dodge_Rate"), 1u);
  EXPECT_FALSE(role.Properties().HasPendingChanges());
}

TEST(PropertysTest, AnUnknownPropertyNumberIsRefusedByName) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player);
  engine::LogCapture capture;
  // One number above the range and one below it, so both ends of the check are covered. Reading
  // such a property gives 0.
  role.Properties().ModifyBaseData(static_cast<P>(99), 10);
  role.Properties().ModifyPrecData(static_cast<P>(-1), 10);
  EXPECT_TRUE(capture.ContainsFragment("property type 99 is not a property"));
  EXPECT_TRUE(capture.ContainsFragment("property type -1 is not a property"));
  EXPECT_FALSE(role.Properties().HasPendingChanges());
  EXPECT_EQ(role.Properties().GetProperty(static_cast<P>(99)), 0);
}

// An observer that heals during the commit: its change waits for the next commit, and the
// records of the commit in progress are unaffected.
struct HealOnHit {
  void On(int, ObjectRef payload) {
    values.push_back(payload.Get<PropertyChangeData>()->value);
    // Reacts to the first record only. The heal sends a record of its own, and answering that one
    // too would queue another heal on every commit.
    if (values.size() == 1) role->Properties().ChangeDynamicProperty(P::Health_Point, 10);
  }
  Role* role = nullptr;
  std::vector<int> values;
};

TEST(PropertysTest, ChangesMadeByObserversWaitForTheNextCommit) {
  BattleFixture battle;
  Role& role = battle.AddRole(1, Camp::player, {{P::Health_Point, 500}});
  HealOnHit heal{&role, {}};
  battle.units->Dispatcher()->AddObserver(corvid::AI::NotificationHandler(&heal, &HealOnHit::On),
                                          "1.d", role.UID);
  role.Properties().ChangeDynamicProperty(P::Health_Point, -50);
  // The heal is queued while this commit is sending its records, so health reads 450 here and 460
  // only after the next frame.
  battle.LogicFrame();
  EXPECT_EQ(role.Properties().GetDynamicProperty(P::Health_Point), 450);
  battle.LogicFrame();
  EXPECT_EQ(role.Properties().GetDynamicProperty(P::Health_Point), 460);
  EXPECT_EQ(heal.values, (std::vector<int>{-50, 10}));
  // Unsubscribed with the same object and method before the observer goes out of scope, since it's
  // destroyed ahead of the battle.
  battle.units->Dispatcher()->RemoveObserver(corvid::AI::NotificationHandler(&heal, &HealOnHit::On),
                                             "1.d", role.UID);
}

}  // namespace
}  // namespace vornel
