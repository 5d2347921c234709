/*
 * Checks single buff kinds by sending real actions through the skill system and reading what comes
 * out. The shared fixture has a player `a` and an enemy `d`: Give adds a buff and runs the frame
 * that starts it, then Damage, Attack or Poise submits an action, whose phases run before the call
 * returns. PhaseLog observes the late phase and keeps copies, so tests see amounts and marks after
 * the buffs changed them. Table tests build a fresh battle for each row. Two clocks are in use:
 * Step advances whole 30 ms frames, while skills->OnUpdate takes seconds and brings delayed hits
 * due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/actions/AttackAction.h"
#include "battle/actions/BlockAction.h"
#include "battle/actions/DamageAction.h"
#include "battle/actions/DeadAction.h"
#include "battle/actions/PoiseDamageAction.h"
#include "battle/buffs/AttackBuffs.h"
#include "battle/buffs/BaseBuff.h"
#include "battle/buffs/BuffGroup.h"
#include "battle/buffs/IRunBonus.h"
#include "battle/buffs/OtherBuffs.h"
#include "battle/fixtures/SkillsBuffsFixture.h"
#include "battle/skills/SkillCastData.h"
#include "battle/states/RoleStates.h"
#include "campaign/LevelEventSystem.h"
#include "core/MsgDefine.h"
#include "data/config/BattleConfigs.h"
#include "engine/Log.h"

namespace vornel {
namespace {

using fixtures::BusRecorder;
using fixtures::SkillsBuffsFixture;
using marrowKite::battle::AttackAction;
using marrowKite::battle::BaseBuff;
using marrowKite::battle::BlockAction;
using marrowKite::battle::DamageAction;
using marrowKite::battle::DeadAction;
using marrowKite::battle::eDamageSource;
using marrowKite::battle::eDamageType;
using marrowKite::battle::ePoiseDamageType;
using marrowKite::battle::PoiseDamageAction;
using P = PropertyTypes;

constexpr int kMaxHealth = 100000;

// What the late phases saw: damages (after every change) and attack marks.
struct PhaseLog {
  // Fields are copied at the moment of the message, so the record does not depend on what happens
  // to the action later.
  struct Damage {
    int source, target, damage;
    eDamageType type;
    eDamageSource from;
  };
  void OnDamage(int, ObjectRef e) {
    if (auto* a = e.Get<DamageAction>()) {
      damages.push_back({a->sourceUID, a->targetUID, a->damage, a->DamageType, a->SourceType});
    }
  }
  void OnAttack(int, ObjectRef e) {
    if (auto* a = e.Get<AttackAction>()) attacks.push_back(*a);
  }
  void OnPoise(int, ObjectRef e) {
    if (auto* a = e.Get<PoiseDamageAction>()) poise.push_back(a->poiseDamage);
  }
  // Separates extra hits dealt by buffs from the blows that set them off, in the order they were
  // logged. Each call builds a new vector, so a list taken earlier does not grow with later hits.
  std::vector<Damage> BuffDamages() const {
    std::vector<Damage> out;
    for (const auto& d : damages) {
      if (d.from == eDamageSource::Buff) out.push_back(d);
    }
    return out;
  }
  std::vector<Damage> damages;
  std::vector<AttackAction> attacks;
  std::vector<int> poise;
};

struct AttackMarks {
  bool block = false, perfect = false, dodge = false, breakBlock = false;
};

class BuffKindsTest : public ::testing::Test {
 protected:
  // The enemy has no defence, so the amount logged is also what its health loses. `battle` must be
  // declared before the two references, whose initialisers call AddRole on it.
  BuffKindsTest()
      : a(battle.AddRole(
            1, Camp::player,
            {{P::Health_Point, kMaxHealth}, {P::Attack_Point, 100}, {P::Defense_Point, 50}})),
        d(battle.AddRole(2, Camp::enemy, {{P::Health_Point, kMaxHealth}, {P::Attack_Point, 100}})) {
    auto* dispatcher = battle.units->Dispatcher();
    dispatcher->AddObserver(corvid::AI::NotificationHandler(&phases, &PhaseLog::OnDamage),
                            "DamageAction.laf");
    dispatcher->AddObserver(corvid::AI::NotificationHandler(&phases, &PhaseLog::OnAttack),
                            "AttackAction.laf");
    dispatcher->AddObserver(corvid::AI::NotificationHandler(&phases, &PhaseLog::OnPoise),
                            "PoiseDamageAction.laf");
  }
  // Handlers are rebuilt from the same object and method instead of being stored. Removal has to
  // happen here: members are destroyed in reverse order, so `phases` goes before `battle`, which
  // would otherwise still hold handlers pointing to it.
  ~BuffKindsTest() override {
    auto* dispatcher = battle.units->Dispatcher();
    dispatcher->RemoveObserver(corvid::AI::NotificationHandler(&phases, &PhaseLog::OnDamage),
                               "DamageAction.laf");
    dispatcher->RemoveObserver(corvid::AI::NotificationHandler(&phases, &PhaseLog::OnAttack),
                               "AttackAction.laf");
    dispatcher->RemoveObserver(corvid::AI::NotificationHandler(&phases, &PhaseLog::OnPoise),
                               "PoiseDamageAction.laf");
  }

  // The buff on `owner`, with its passive-skill values, started by one logic frame.
  BaseBuff* Give(Role& owner, int buffID, const std::vector<int>& values = {}) {
    BaseBuff* buff = owner.AddBuff(buffID);
    EXPECT_NE(buff, nullptr) << buffID;
    // Values go in before the Step, so the buff starts with them. That Step counts as the buff's
    // first 30 ms, which tests of charges and cool-downs must add to their own frames. The pointer
    // is returned even if the buff has ended in that frame.
    if (buff != nullptr) buff->SetValue(values);
    battle.Step();
    return buff;
  }

  // The phases run during SubmitAction, so PhaseLog can be read right after the call; the tests
  // read health after a further Step.
  void Damage(Role& from, Role& to, int amount, eDamageSource source = eDamageSource::Attack,
              eDamageType type = eDamageType::Phisical, bool critical = false) {
    DamageAction* action = battle.skills->DequeueAction<DamageAction>();
    action->sourceUID = from.UID;
    action->targetUID = to.UID;
    action->damage = amount;
    action->SourceType = source;
    action->DamageType = type;
    action->isCritical = critical;
    battle.skills->SubmitAction(from.UID, action);
  }

  // A blow of skill 101 from `from` on `to`, marked as given, through the real pipeline.
  void Attack(Role& from, Role& to, AttackMarks marks = {}) {
    // The action keeps a raw pointer to its cast, so the cast must outlive the call. Holding it by
    // unique_ptr keeps its address fixed when the vector grows.
    casts.push_back(std::make_unique<SkillCastData>());
    SkillCastData& cast = *casts.back();
    cast.Setup(&from, from.UID, to.UID, 101, ConfigManager::GetConfigByID<SkillCfg>(101));
    AttackAction* action = battle.skills->DequeueAction<AttackAction>();
    action->castData = &cast;
    action->isBlock = marks.block;
    action->isBlockPerfect = marks.perfect;
    action->isDodge = marks.dodge;
    action->isBreakBlock = marks.breakBlock;
    // Filled in so that a buff clearing them can be noticed, as the Thunder test does.
    action->HitVoice = "Hit/Hit_1";
    action->HitVFX = "Effects/Hit";
    battle.skills->SubmitAction(from.UID, action);
  }

  void Poise(Role& from, Role& to, int amount, ePoiseDamageType type) {
    PoiseDamageAction* action = battle.skills->DequeueAction<PoiseDamageAction>();
    action->sourceUID = from.UID;
    action->targetUID = to.UID;
    action->poiseDamage = amount;
    action->Type = type;
    battle.skills->SubmitAction(from.UID, action);
  }

  // Changes health directly, without a DamageAction, so the damage phases and PhaseLog do not see
  // it. The Step lets the loss take effect; with kMaxHealth it becomes a death, unless a buff
  // cancels it.
  void Hurt(Role& role, int amount) {
    role.Properties().ModifyDynamicData(P::Health_Point, -amount);
    battle.Step();
  }
  int Health(Role& role) { return role.Properties().GetDynamicProperty(P::Health_Point); }
  bool HasFx(const std::string& call) const {
    return std::find(battle.fx->calls.begin(), battle.fx->calls.end(), call) !=
           battle.fx->calls.end();
  }
  std::string BodyFx(int buffID, const Role& on) const {
    return "fx Effects/V" + std::to_string(buffID) + " " + std::to_string(on.UID) + " 1 follow";
  }
  void Break(Role& role) {
    battle.units->Dispatcher()->DispatchMessage(role.UID, role.UID, MsgDefine::MSG_ROLE_BREAK);
  }

  SkillsBuffsFixture battle;
  Role& a;  // the player, attacking
  Role& d;  // the enemy
  PhaseLog phases;
  std::vector<std::unique_ptr<SkillCastData>> casts;
};

// ---- Damage changed in the prepare phase, and the marker kinds that change nothing ----

struct DamageCase {
  const char* name;
  int buff;
  bool onAttacker;  // else the buff is on the target
  int chase;
  eDamageSource source;
  eDamageType type;
  bool targetStunned;
  int expected;
  eDamageType expectedType;
};

TEST_F(BuffKindsTest, DamageKindsChangeTheDamageThatLands) {
  const auto A = eDamageSource::Attack;
  const auto B = eDamageSource::Buff;
  const auto Ph = eDamageType::Phisical;
  const auto Ma = eDamageType::Magical;
  const auto Re = eDamageType::Real;
  // A blow of 100 lets the rates be read off directly. BattleSprite adds 10 at combo 40 and stops
  // at 50. BladeHit adds half of the attacker's 50 defence: 100 + 25. Xiuluo multiplies by 10 at
  // combo 100; its combo 0 row matters because 0 is a multiple of any number and must not count.
  // HellKill and a stunned WuSeng owner turn the blow into Real damage worth the whole health. The
  // buff damage rows separate kinds that react to attacks alone, such as HellKill, from those that
  // change both, such as Monk.
  const DamageCase cases[] = {
      {"BattleSprite, combo 40", 602, true, 40, A, Ph, false, 110, Ph},
      {"BattleSprite, combo 20", 602, true, 20, A, Ph, false, 100, Ph},
      {"BattleSprite, capped at half", 602, true, 200, A, Ph, false, 150, Ph},
      {"BattleSprite, buff damage", 602, true, 40, B, Ma, false, 100, Ma},
      {"BladeHeart, combo 5", 603, true, 5, A, Ph, false, 135, Ph},
      {"BladeHeart, combo 6", 603, true, 6, A, Ph, false, 100, Ph},
      {"BladeHit, half the defence", 604, true, 0, A, Ph, false, 125, Ph},
      {"BladeHit, on the target", 604, false, 0, A, Ph, false, 100, Ph},
      {"HellKill", 617, true, 0, A, Ph, false, kMaxHealth, Re},
      {"HellKill, buff damage", 617, true, 0, B, Ma, false, 100, Ma},
      {"Monk", 619, false, 0, A, Ph, false, 90, Ph},
      {"Monk, buff damage too", 619, false, 0, B, Ma, false, 90, Ma},
      {"Monk, own blows", 619, true, 0, A, Ph, false, 100, Ph},
      {"Samurai", 624, true, 0, A, Ph, false, 120, Ph},
      {"Samurai, on the target", 624, false, 0, A, Ph, false, 100, Ph},
      {"WuSeng, physical blow", 632, false, 0, A, Ph, false, 1, Ph},
      {"WuSeng, magical blow", 632, false, 0, A, Ma, false, 100, Ma},
      {"WuSeng, stunned", 632, false, 0, A, Ph, true, kMaxHealth, Re},
      {"WuSengT, physical blow", 633, false, 0, A, Ph, false, 1, Ph},
      {"WuSengT, stunned", 633, false, 0, A, Ph, true, 100, Ph},
      {"Xiuluo, combo 100", 634, true, 100, A, Ph, false, 1000, Ph},
      {"Xiuluo, combo 100, buff damage", 634, true, 100, B, Ma, false, 1000, Ma},
      {"Xiuluo, combo 50", 634, true, 50, A, Ph, false, 100, Ph},
      {"Xiuluo, no combo", 634, true, 0, A, Ph, false, 100, Ph},
      {"AttackEffect", 601, true, 0, A, Ph, false, 100, Ph},
      {"Curse", 606, false, 0, A, Ph, false, 100, Ph},
      {"DamageAdd", 607, true, 0, A, Ph, false, 100, Ph},
      {"Fire", 611, false, 0, A, Ph, false, 100, Ph},
      {"Ghost", 614, false, 0, A, Ma, false, 100, Ma},
      {"HeavyWeapon", 615, true, 0, A, Ph, false, 100, Ph},
      {"RustyWeaponEffect", 623, true, 0, A, Ph, false, 100, Ph},
      {"Skeleton", 626, false, 0, A, Ma, false, 100, Ma},
      {"Diz", 10002, false, 0, A, Ph, false, 100, Ph},
  };
  // A failed ASSERT leaves the whole test, not just the row; SCOPED_TRACE puts the row's name in
  // the message.
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    SkillsBuffsFixture local;
    Role& attacker = local.AddRole(
        1, Camp::player,
        {{P::Health_Point, kMaxHealth}, {P::Attack_Point, 100}, {P::Defense_Point, 50}});
    Role& target = local.AddRole(2, Camp::enemy, {{P::Health_Point, kMaxHealth}});
    PhaseLog log;
    local.units->Dispatcher()->AddObserver(
        corvid::AI::NotificationHandler(&log, &PhaseLog::OnDamage), "DamageAction.laf");
    ASSERT_NE((c.onAttacker ? attacker : target).AddBuff(c.buff), nullptr);
    local.Step();
    if (c.targetStunned) {
      local.units->Dispatcher()->DispatchMessage(target.UID, target.UID, MsgDefine::MSG_ROLE_BREAK);
    }
    local.skills->Count = c.chase;
    DamageAction* action = local.skills->DequeueAction<DamageAction>();
    action->sourceUID = attacker.UID;
    action->targetUID = target.UID;
    action->damage = 100;
    action->SourceType = c.source;
    action->DamageType = c.type;
    local.skills->SubmitAction(attacker.UID, action);
    local.Step();
    // Exactly one record, so none of these kinds adds a hit of its own.
    ASSERT_EQ(log.damages.size(), 1u);
    EXPECT_EQ(log.damages[0].damage, c.expected);
    EXPECT_EQ(log.damages[0].type, c.expectedType);
    // No defence on the target and no bonuses: what lands is the changed amount.
    EXPECT_EQ(kMaxHealth - target.Properties().GetDynamicProperty(P::Health_Point),
              std::min(c.expected, kMaxHealth));
    // `log` is destroyed before `local`, so its handler has to be taken out first.
    local.units->Dispatcher()->RemoveObserver(
        corvid::AI::NotificationHandler(&log, &PhaseLog::OnDamage), "DamageAction.laf");
  }
}

// The combo kinds take their threshold, step and cap from the passive's values.
TEST_F(BuffKindsTest, ComboKindsReadTheirNumbersFromThePassive) {
  struct ComboCase {
    const char* name;
    int buff;
    std::vector<int> values;
    int chase;
    int expected;
  };
  // BattleSprite reads start, per mille per hit and cap: combo 15 gives (15 - 5) x 10 = 100 per
  // mille, so 110; combo 100 gives 950, cut to 300, so 130. At combo 5 the excess is 0. Xiuluo
  // reads interval and factor: 40 is a multiple of 20, so 100 x 4 = 400, while 30 is not.
  const ComboCase cases[] = {
      {"BattleSprite from 5, 1% a hit", 602, {5, 10, 300}, 15, 110},
      {"BattleSprite capped at 30%", 602, {5, 10, 300}, 100, 130},
      {"BattleSprite at its start", 602, {5, 10, 300}, 5, 100},
      {"Xiuluo every 20th, x4", 634, {20, 4}, 40, 400},
      {"Xiuluo every 20th, combo 30", 634, {20, 4}, 30, 100},
  };
  for (const ComboCase& c : cases) {
    SCOPED_TRACE(c.name);
    SkillsBuffsFixture local;
    Role& attacker = local.AddRole(1, Camp::player, {{P::Health_Point, kMaxHealth}, {P::Attack_Point, 100}});
    Role& target = local.AddRole(2, Camp::enemy, {{P::Health_Point, kMaxHealth}});
    BaseBuff* buff = attacker.AddBuff(c.buff);
    ASSERT_NE(buff, nullptr);
    buff->SetValue(c.values);
    local.Step();
    local.skills->Count = c.chase;
    DamageAction* action = local.skills->DequeueAction<DamageAction>();
    action->sourceUID = attacker.UID;
    action->targetUID = target.UID;
    action->damage = 100;
    action->SourceType = eDamageSource::Attack;
    action->DamageType = eDamageType::Phisical;
    local.skills->SubmitAction(attacker.UID, action);
    local.Step();
    EXPECT_EQ(kMaxHealth - target.Properties().GetDynamicProperty(P::Health_Point), c.expected);
  }
}

TEST_F(BuffKindsTest, XiuluoShowsItsEffectOnTheTarget) {
  Give(a, 634);
  battle.skills->Count = 100;
  Damage(a, d, 100);
  EXPECT_TRUE(HasFx(BodyFx(634, d)));
}

// ---- Healing from the owner's damage ----

struct HealCase {
  const char* name;
  int buff;
  std::vector<int> values;
  int chase;
  bool critical;
  eDamageSource source;
  int expected;
};

TEST_F(BuffKindsTest, HealingKindsHealTheOwnerFromItsDamage) {
  const auto A = eDamageSource::Attack;
  const auto B = eDamageSource::Buff;
  // Rates are per mille of the blow of 100: 200 gives 20, 1000 the whole 100. RedDemon heals at
  // multiples of its interval: combo 15 fits an interval of 5, but without values 10 and 20 heal
  // and 15 does not. It also reacts to buff damage, which SuckBlood ignores.
  const HealCase cases[] = {
      {"SuckBlood, 200 per mille", 629, {200}, 0, false, A, 20},
      {"SuckBlood, buff damage", 629, {200}, 0, false, B, 0},
      {"Warrior, critical", 631, {}, 0, true, A, 10},
      {"Warrior, not critical", 631, {}, 0, false, A, 0},
      {"RedDemon, combo 10", 621, {}, 10, false, A, 10},
      {"RedDemon, combo 20, buff damage", 621, {}, 20, false, B, 10},
      {"RedDemon, combo 15", 621, {}, 15, false, A, 0},
      {"RedDemon every 5th, the whole hit", 621, {5, 1000}, 15, false, A, 100},
      {"RedDemon every 5th, combo 12", 621, {5, 1000}, 12, false, A, 0},
  };
  for (const HealCase& c : cases) {
    SCOPED_TRACE(c.name);
    SkillsBuffsFixture local;
    Role& owner = local.AddRole(1, Camp::player, {{P::Health_Point, kMaxHealth}});
    Role& target = local.AddRole(2, Camp::enemy, {{P::Health_Point, kMaxHealth}});
    // Half the health is taken first to leave room for the heal to show. The Step settles the loss
    // before the buff arrives.
    owner.Properties().ModifyDynamicData(P::Health_Point, -50000);
    local.Step();
    BaseBuff* buff = owner.AddBuff(c.buff);
    ASSERT_NE(buff, nullptr);
    buff->SetValue(c.values);
    local.Step();
    local.skills->Count = c.chase;
    DamageAction* action = local.skills->DequeueAction<DamageAction>();
    action->sourceUID = owner.UID;
    action->targetUID = target.UID;
    action->damage = 100;
    action->SourceType = c.source;
    action->DamageType = eDamageType::Phisical;
    action->isCritical = c.critical;
    local.skills->SubmitAction(owner.UID, action);
    local.Step();
    EXPECT_EQ(owner.Properties().GetDynamicProperty(P::Health_Point), 50000 + c.expected);
    const std::string fx =
        "fx Effects/V" + std::to_string(c.buff) + " " + std::to_string(owner.UID) + " 1 follow";
    const bool shown =
        std::find(local.fx->calls.begin(), local.fx->calls.end(), fx) != local.fx->calls.end();
    // The effect is tied to an actual heal: rows that expect 0 must not show it.
    EXPECT_EQ(shown, c.expected > 0);
  }
}

// The critical blow only arms the buff. The next blow, here not critical, brings an extra Magical
// hit of 100 and disarms it. The extra hit passes through the same phases, yet must not set off
// another.
TEST_F(BuffKindsTest, YanfanArmsOnACriticalAndFiresOnTheNextBlow) {
  Give(a, 635);
  Damage(a, d, 100, eDamageSource::Attack, eDamageType::Phisical, /*critical=*/true);
  EXPECT_TRUE(phases.BuffDamages().empty());
  Damage(a, d, 100);
  ASSERT_EQ(phases.BuffDamages().size(), 1u);
  EXPECT_EQ(phases.BuffDamages()[0].damage, 100);
  EXPECT_EQ(phases.BuffDamages()[0].type, eDamageType::Magical);
  EXPECT_EQ(phases.BuffDamages()[0].target, d.UID);
  EXPECT_TRUE(HasFx(BodyFx(635, a)));
  Damage(a, d, 100);
  EXPECT_EQ(phases.BuffDamages().size(), 1u) << "disarmed";
  battle.Step();
  EXPECT_EQ(Health(d), kMaxHealth - 400);
}

// ---- Block marks ----

TEST_F(BuffKindsTest, BlockBuffMarksBlowsOnItsOwnerUnlessStunned) {
  // The values are chances per mille for a normal and a perfect block; 1000 and -1 make the
  // outcome certain, so the test does not depend on random numbers.
  BaseBuff* buff = Give(d, 605, {1000, 0});
  Attack(a, d);
  ASSERT_EQ(phases.attacks.size(), 1u);
  EXPECT_TRUE(phases.attacks[0].isBlock);
  EXPECT_FALSE(phases.attacks[0].isBlockPerfect);
  Attack(d, a);
  EXPECT_FALSE(phases.attacks[1].isBlock) << "only blows aimed at the owner";

  buff->SetValue({-1, 1000});  // never blocked, always perfect
  Attack(a, d);
  EXPECT_FALSE(phases.attacks[2].isBlock);
  EXPECT_TRUE(phases.attacks[2].isBlockPerfect);

  // The perfect chance is still 1000, so a missing perfect mark can only come from the stun.
  Break(d);
  Attack(a, d);
  EXPECT_FALSE(phases.attacks[3].isBlock);
  EXPECT_FALSE(phases.attacks[3].isBlockPerfect);
}

TEST_F(BuffKindsTest, ForceAttackRemovesNormalBlocksOnly) {
  // At 1000 per mille a plain block is struck out without fail. A blow also marked breakBlock or
  // perfect keeps its block mark even then; -1 turns the removal off.
  BaseBuff* buff = Give(a, 613, {1000});
  Attack(a, d, {.block = true});
  Attack(a, d, {.block = true, .breakBlock = true});
  Attack(a, d, {.block = true, .perfect = true});
  ASSERT_EQ(phases.attacks.size(), 3u);
  EXPECT_FALSE(phases.attacks[0].isBlock);
  EXPECT_TRUE(phases.attacks[1].isBlock);
  EXPECT_TRUE(phases.attacks[2].isBlock);
  buff->SetValue({-1});
  Attack(a, d, {.block = true});
  EXPECT_TRUE(phases.attacks[3].isBlock);
}

TEST_F(BuffKindsTest, FocusTurnsOneNormalBlockPerfectEvery8000ms) {
  BusRecorder bus({std::string(MsgDefine::BATTLE_PLAYER_BUFF_FRESH)});
  Role& guard = a;  // the player, so the bar is fed
  Give(guard, 612);
  // Give's frame counts too: 266 x 30 = 7980 ms, or 0.9975 of 8000, hence the 0.99 prefix. The
  // blow struck now is not turned and does not restart the cool-down, since one more frame makes
  // the buff ready.
  battle.Step(265);  // 7980 ms since it started
  Attack(d, guard, {.block = true});
  EXPECT_FALSE(phases.attacks.back().isBlockPerfect);
  ASSERT_FALSE(bus.lines.empty());
  EXPECT_EQ(bus.lines.back().rfind("BATTLE_PLAYER_BUFF_FRESH 612 0.99", 0), 0u) << bus.lines.back();
  battle.Step();  // 8010 ms
  EXPECT_EQ(bus.lines.back(), "BATTLE_PLAYER_BUFF_FRESH 612 1.000000 true");
  // The first blow uses up the readiness, so the second in the same frame stays a normal block.
  Attack(d, guard, {.block = true});
  EXPECT_TRUE(phases.attacks.back().isBlockPerfect);
  Attack(d, guard, {.block = true});
  EXPECT_FALSE(phases.attacks.back().isBlockPerfect) << "the cool-down restarted";
}

TEST_F(BuffKindsTest, ThunderIgnoresBlocksAndAddsAChargedHit) {
  BusRecorder bus({std::string(MsgDefine::MSG_SHAKE_CAM)});
  auto* thunder = dynamic_cast<marrowKite::battle::ThunderBuff*>(Give(a, 630));
  ASSERT_NE(thunder, nullptr);
  // 30 ms from Give plus 49 x 30 make 1500 ms, half of the 3000 ms charge. Normal blocks are
  // struck out even while charging, but the blow throws the progress away.
  battle.Step(49);  // 1500 ms
  Attack(a, d, {.block = true});
  EXPECT_FALSE(phases.attacks.back().isBlock);
  EXPECT_TRUE(phases.BuffDamages().empty());
  EXPECT_EQ(thunder->Remaining(), 3000) << "an attack while charging restarts the charge";

  battle.Step(100);
  ASSERT_TRUE(thunder->Charged());
  // A perfect block neither sets off the hit nor uses the charge, which the next blow still finds.
  Attack(a, d, {.block = true, .perfect = true});
  EXPECT_TRUE(phases.attacks.back().isBlockPerfect);
  EXPECT_TRUE(phases.BuffDamages().empty()) << "perfect blocks are left alone";

  Attack(a, d);
  ASSERT_EQ(phases.BuffDamages().size(), 1u);
  EXPECT_EQ(phases.BuffDamages()[0].damage, 300);
  // The charged blow loses its own sound and effect names; the buff's effect appears on the target
  // instead.
  EXPECT_TRUE(phases.attacks.back().HitVoice.empty());
  EXPECT_TRUE(phases.attacks.back().HitVFX.empty());
  EXPECT_TRUE(HasFx(BodyFx(630, d)));
  EXPECT_FALSE(bus.lines.empty());
  EXPECT_FALSE(thunder->Charged());
}

// ---- Answers to perfect blocks ----

TEST_F(BuffKindsTest, SelfBuffHealsOnAPerfectBlock) {
  Give(d, 625);
  Hurt(d, 50000);
  Attack(a, d, {.block = true, .perfect = true});
  battle.Step();
  // (100000 - 50000) / 20, minus nothing: a perfect block costs the blocker no health.
  EXPECT_EQ(Health(d), 52500);
  // If a normal block counted, this blow would heal another (100000 - 52500) / 20 = 2375.
  Attack(a, d, {.block = true});
  battle.Step();
  EXPECT_EQ(Health(d), 52500) << "a normal block heals nothing";
}

TEST_F(BuffKindsTest, SnowCountersAPerfectBlock300msLater) {
  Give(d, 627);
  Attack(a, d, {.block = true, .perfect = true});
  // Only the skill system's clock moves here, in finer steps than a frame: 0.2 is short of the 0.3
  // s delay, 0.2 + 0.11 = 0.31 is past it.
  battle.skills->OnUpdate(0.2f);
  EXPECT_TRUE(phases.BuffDamages().empty());
  battle.skills->OnUpdate(0.11f);
  ASSERT_EQ(phases.BuffDamages().size(), 1u);
  EXPECT_EQ(phases.BuffDamages()[0].source, d.UID);
  EXPECT_EQ(phases.BuffDamages()[0].target, a.UID);
  EXPECT_EQ(phases.BuffDamages()[0].damage, 120);
  EXPECT_TRUE(HasFx(BodyFx(627, a)));

  // The attacker is gone when the counter is due: nothing happens.
  Attack(a, d, {.block = true, .perfect = true});
  // The hit is queued before the attacker leaves, so the check for a missing role has to happen
  // when it falls due.
  battle.units->UnregisterEntity(&a);
  battle.skills->OnUpdate(0.31f);
  EXPECT_EQ(phases.BuffDamages().size(), 1u);
}

TEST_F(BuffKindsTest, StormStoresAtMostThreeChargesFromPerfectBlocks) {
  BusRecorder bus({std::string(MsgDefine::BATTLE_PLAYER_BUFF_FRESH)});
  auto* storm = dynamic_cast<marrowKite::battle::StormBuff*>(Give(a, 628));
  ASSERT_NE(storm, nullptr);
  // Four perfect blocks against room for three: the last adds nothing. BlockAction is submitted
  // directly, with the blocker as its source.
  for (int i = 0; i < 4; ++i) {
    BlockAction* block = battle.skills->DequeueAction<BlockAction>();
    block->sourceUID = a.UID;
    block->targetUID = d.UID;
    block->isPerfect = true;
    battle.skills->SubmitAction(a.UID, block);
  }
  EXPECT_EQ(storm->Charges(), 3);
  Attack(a, d);
  // The charge is spent with the blow, before the delayed hit lands: 2 of 3 is 0.666..., hence the
  // 0.66 prefix.
  EXPECT_EQ(storm->Charges(), 2);
  EXPECT_EQ(bus.lines.back().rfind("BATTLE_PLAYER_BUFF_FRESH 628 0.66", 0), 0u) << bus.lines.back();
  EXPECT_TRUE(phases.BuffDamages().empty());
  battle.skills->OnUpdate(0.11f);
  ASSERT_EQ(phases.BuffDamages().size(), 1u);
  EXPECT_EQ(phases.BuffDamages()[0].damage, 100);
  EXPECT_EQ(phases.BuffDamages()[0].target, d.UID);
}

TEST_F(BuffKindsTest, DelayedHitsPendingTogetherEachLandOnceWithTheirOwnAmount) {
  Give(a, 628);  // Storm: 100 on the target 0.1 s after each charged blow
  Give(a, 627);  // Snow: 120 on the attacker 0.3 s after a perfect block
  for (int i = 0; i < 2; ++i) {
    BlockAction* block = battle.skills->DequeueAction<BlockAction>();
    block->sourceUID = a.UID;
    block->targetUID = d.UID;
    block->isPerfect = true;
    battle.skills->SubmitAction(a.UID, block);
  }
  Attack(a, d);
  Attack(d, a, {.block = true, .perfect = true});
  Attack(a, d);
  // Two Storm hits and one Snow hit. The bare BlockActions gave Storm its charges but queued
  // nothing for Snow, which answers the attack itself.
  EXPECT_EQ(battle.skills->PendingDelayCount(), 3u);

  // 0.11 s passes Storm's 0.1, and 0.31 in all passes Snow's 0.3. Snow was queued between the two
  // Storm hits but lands last, so the order follows the due time, not the queue.
  battle.skills->OnUpdate(0.11f);
  ASSERT_EQ(phases.BuffDamages().size(), 2u);
  battle.skills->OnUpdate(0.2f);
  const auto hits = phases.BuffDamages();
  ASSERT_EQ(hits.size(), 3u);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hits[i].source, a.UID);
    EXPECT_EQ(hits[i].target, d.UID);
    EXPECT_EQ(hits[i].damage, i < 2 ? 100 : 120);
  }
  // Long past each delay, so a record that was not cleared would fire again here.
  battle.skills->OnUpdate(1.0f);
  EXPECT_EQ(phases.BuffDamages().size(), 3u) << "each hit lands once";
  EXPECT_EQ(battle.skills->PendingDelayCount(), 0u);

  // The records are reused: a later charged blow still lands its own hit.
  BlockAction* block = battle.skills->DequeueAction<BlockAction>();
  block->sourceUID = a.UID;
  block->targetUID = d.UID;
  block->isPerfect = true;
  battle.skills->SubmitAction(a.UID, block);
  Attack(a, d);
  battle.skills->OnUpdate(0.11f);
  ASSERT_EQ(phases.BuffDamages().size(), 4u);
  EXPECT_EQ(phases.BuffDamages()[3].damage, 100);
}

TEST_F(BuffKindsTest, DraonHeartAddsAHundredthOfMaxHealthToUnblockedBlows) {
  Give(a, 609);
  Attack(a, d, {.block = true});
  EXPECT_TRUE(phases.BuffDamages().empty());
  Attack(a, d);
  ASSERT_EQ(phases.BuffDamages().size(), 1u);
  EXPECT_EQ(phases.BuffDamages()[0].damage, kMaxHealth / 100);
  EXPECT_EQ(phases.BuffDamages()[0].type, eDamageType::Magical);
}

TEST_F(BuffKindsTest, HellFiresOnTheFifthCountedBlow) {
  BusRecorder bus({std::string(MsgDefine::BATTLE_PLAYER_BUFF_FRESH)});
  Give(a, 616);
  Attack(a, d);
  Attack(a, d, {.dodge = true});  // dodged blows count
  Attack(a, d, {.block = true});  // blocked ones do not
  Attack(a, d);
  Attack(a, d);
  // Blows one, two, four and five make four counted, which is where the bar reads full and ready.
  EXPECT_EQ(bus.lines.back(), "BATTLE_PLAYER_BUFF_FRESH 616 1.000000 true");
  battle.skills->OnUpdate(0.5f);
  EXPECT_TRUE(phases.BuffDamages().empty()) << "four counted blows";
  Attack(a, d);
  // The count goes back to 0 with the fifth counted blow itself, while its hit is still 0.2 s
  // away: 0.1 is too early, 0.21 is past it.
  EXPECT_EQ(bus.lines.back(), "BATTLE_PLAYER_BUFF_FRESH 616 0.000000 false");
  battle.skills->OnUpdate(0.1f);
  EXPECT_TRUE(phases.BuffDamages().empty());
  battle.skills->OnUpdate(0.11f);
  ASSERT_EQ(phases.BuffDamages().size(), 1u);
  EXPECT_EQ(phases.BuffDamages()[0].damage, 100);
  EXPECT_TRUE(HasFx(BodyFx(616, d)));
}

TEST_F(BuffKindsTest, ABuffAddedAgainAfterItEndedStartsFromScratch) {
  BusRecorder bus({std::string(MsgDefine::BATTLE_PLAYER_BUFF_FRESH)});
  BaseBuff* first = Give(a, 616);
  for (int i = 0; i < 3; ++i) Attack(a, d);
  // Ended with three blows counted. If that count survived, the second blow on the new buff would
  // already fire, before the four below are through.
  first->Clear(false);
  battle.Step(2);  // the ended buff leaves the group
  EXPECT_EQ(a.Buffs()->GetBuffByGroup("G616"), nullptr);

  BaseBuff* again = Give(a, 616);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(a.Buffs()->GetBuffByGroup("G616"), again);
  EXPECT_FALSE(again->IsRemoved);
  for (int i = 0; i < 4; ++i) Attack(a, d);
  EXPECT_EQ(bus.lines.back(), "BATTLE_PLAYER_BUFF_FRESH 616 1.000000 true") << "counted from 0";
  battle.skills->OnUpdate(0.5f);
  EXPECT_TRUE(phases.BuffDamages().empty());
  Attack(a, d);
  battle.skills->OnUpdate(0.21f);
  EXPECT_EQ(phases.BuffDamages().size(), 1u);
}

// ---- Poise damage ----

TEST_F(BuffKindsTest, PoiseKindsChangeBlockAndHitPoiseDamage) {
  engine::LogCapture capture;
  Give(d, 608);  // DefensePoise on the blocker
  // DefensePoise halves block poise damage, and 41 / 2 = 20.5 comes out as 21, rounded up; type
  // Hit stays 41. The two log texts give the amount before and after.
  Poise(a, d, 41, ePoiseDamageType::Block);
  Poise(a, d, 41, ePoiseDamageType::Hit);
  EXPECT_TRUE(capture.Contains("原伤害 41"));
  EXPECT_TRUE(capture.Contains("实际伤害 21"));
  Give(a, 622);  // Rock on the attacker
  // Rock raises a hit dealt by its owner by 30 percent. Type Perfect is left alone, and so is a
  // hit aimed at the owner.
  Poise(a, d, 100, ePoiseDamageType::Hit);
  Poise(a, d, 100, ePoiseDamageType::Perfect);
  Poise(d, a, 100, ePoiseDamageType::Hit);
  // Added only now, so just the last poise blow runs with it: 100 x 1.3 / 2 = 65 leaves no share
  // for HeavyWeapon.
  Give(a, 615);  // HeavyWeapon: no change
  EXPECT_EQ(phases.poise, (std::vector<int>{21, 41, 130, 100, 100}));
  Poise(a, d, 100, ePoiseDamageType::Block);  // Rock raises, then DefensePoise halves
  EXPECT_EQ(phases.poise.back(), 65);
}

// ---- Deaths and the run ----

TEST_F(BuffKindsTest, KillHealHealsWhenAnotherRoleDies) {
  Give(a, 618, {100});
  Hurt(a, 50000);
  // If the owner's own death healed too, the result would be 70000 and not 60000, since one heal
  // is 100 per mille of 100000.
  DeadAction* own = battle.skills->DequeueAction<DeadAction>();
  own->sourceUID = a.UID;
  own->verified = false;  // not a real death: only the heal is looked at
  battle.skills->SubmitAction(a.UID, own);
  DeadAction* death = battle.skills->DequeueAction<DeadAction>();
  death->sourceUID = d.UID;
  battle.skills->SubmitAction(d.UID, death);
  battle.Step();
  EXPECT_EQ(Health(a), 50000 + kMaxHealth / 10);
  EXPECT_TRUE(HasFx(BodyFx(618, a)));
  EXPECT_EQ(d.StateMachine().CurrentState(), &marrowKite::battle::DeadState::Instance());
}

TEST_F(BuffKindsTest, RebornCancelsOneDeathAndTheSecondIsFinal) {
  auto* events = battle.battle.AddAspect<LevelEventSystem>();
  auto run = std::make_shared<ChapterCacheData>();
  // The test and the event system share this object, so the revive the buff spends can be read
  // back from it.
  run->RestartTime = 1;
  events->SetUp(run);
  BusRecorder bus({std::string(MsgDefine::BATTLE_PLAYER_BUFF_FRESH)});
  Give(a, 620);
  EXPECT_EQ(bus.lines, (std::vector<std::string>{"BATTLE_PLAYER_BUFF_FRESH 620 1.000000 true"}));

  // The Step inside Hurt is where the death comes and is cancelled; full health is expected after
  // one more frame.
  Hurt(a, kMaxHealth);
  EXPECT_TRUE(a.IsAlive);
  EXPECT_NE(a.StateMachine().CurrentState(), &marrowKite::battle::DeadState::Instance());
  battle.Step();
  EXPECT_EQ(Health(a), kMaxHealth);
  EXPECT_EQ(run->RestartTime, 0);
  // The buff leaves with the revive it used, so nothing is there to cancel the second death.
  EXPECT_EQ(a.Buffs()->GetBuffByGroup("G620"), nullptr);
  EXPECT_TRUE(HasFx(BodyFx(620, a)));

  Hurt(a, kMaxHealth);
  EXPECT_EQ(a.StateMachine().CurrentState(), &marrowKite::battle::DeadState::Instance());
}

TEST_F(BuffKindsTest, RebornWithoutRevivesLeftEndsAtOnce) {
  auto* events = battle.battle.AddAspect<LevelEventSystem>();
  auto run = std::make_shared<ChapterCacheData>();
  run->RestartTime = 0;
  events->SetUp(run);
  // Give's single frame is enough: with no revive left, the buff is out of the group before Give
  // returns.
  Give(a, 620);
  EXPECT_EQ(a.Buffs()->GetBuffByGroup("G620"), nullptr);
  Hurt(a, kMaxHealth);
  EXPECT_EQ(a.StateMachine().CurrentState(), &marrowKite::battle::DeadState::Instance());
}

// An Aspect, so that the battle can hold it, and an IRunBonus, so that the buff can call it. It
// notes each change instead of applying it, and stands in for the real system by being registered
// under the name "LevelEventSystem".
class RecordingBonus : public corvid::common::container::Aspect, public IRunBonus {
 public:
  void AddExtraGold(int perMille) override { changes.push_back(perMille); }
  std::vector<int> changes;
};

TEST_F(BuffKindsTest, ExtraGoldRaisesThePlayersGoldBonusWhileItLasts) {
  auto* bonus = battle.battle.AddAspect(std::make_unique<RecordingBonus>(), "LevelEventSystem");
  Give(a, 610);
  EXPECT_EQ(bonus->changes, (std::vector<int>{300}));
  a.AddBuff(610);  // refreshed: taken back and given again
  // Neither the refresh nor Clear needs a Step. The changes sum to 0, which is the rule: what the
  // buff gives it must take back, also when it is refreshed.
  a.Buffs()->Clear();
  EXPECT_EQ(bonus->changes, (std::vector<int>{300, -300, 300, -300}));
  Give(d, 610);
  EXPECT_EQ(bonus->changes.size(), 4u) << "only on the player";
}

TEST_F(BuffKindsTest, MarkerKindsKeepTheirValues) {
  // The kinds must sit in different groups; otherwise a later Give would refresh the earlier
  // object and its cast would come back null.
  auto* curse = dynamic_cast<marrowKite::battle::CurseBuff*>(Give(a, 606));
  auto* add = dynamic_cast<marrowKite::battle::DamageAddBuff*>(Give(a, 607, {5, 6}));
  auto* fire = dynamic_cast<marrowKite::battle::FireBuff*>(Give(a, 611));
  auto* ghost = dynamic_cast<marrowKite::battle::GhostBuff*>(Give(a, 614, {7, 8}));
  auto* heavy = dynamic_cast<marrowKite::battle::HeavyWeaponBuff*>(Give(a, 615, {9}));
  auto* rusty = dynamic_cast<marrowKite::battle::RustyWeaponEffectBuff*>(Give(a, 623));
  auto* skeleton = dynamic_cast<marrowKite::battle::SkeletonBuff*>(Give(a, 626, {10, 11}));
  ASSERT_TRUE(curse && add && fire && ghost && heavy && rusty && skeleton);
  // Given values fill the fields in list order; curse, fire and rusty got an empty list, so their
  // numbers do not come from the passive.
  EXPECT_EQ(curse->Rate, 77);
  EXPECT_EQ(add->Rate, 5);
  EXPECT_EQ(add->BuffId, 6);
  EXPECT_EQ(fire->Rate, 55);
  EXPECT_EQ(ghost->Dodge, 7);
  EXPECT_EQ(ghost->MagicalPlus, 8);
  EXPECT_EQ(heavy->PoiseDamageRate, 9);
  EXPECT_EQ(rusty->Rate, 33);
  EXPECT_EQ(skeleton->MagicalRes, 10);
  EXPECT_EQ(skeleton->CriticalModder, 11);
  // Read first because the later Give calls have already moved it. For example, 150 + 1200 = 1350
  // wraps to 350.
  const int before = fire->Counter();
  battle.Step(40);  // 1200 ms: the counter wraps once
  EXPECT_EQ(fire->Counter(), (before + 1200) % 1000);
}

}  // namespace
}  // namespace vornel
