/*
 * Checks what an attack does once its outcome is settled: health and poise costs, effects, stage
 * reactions, bus messages, block sounds and the hit combo. Many tests build a Fight and call Blow,
 * which fills in an AttackAction, submits it and runs one logic frame; results are then read from
 * the roles, the fixture's recorded calls and logs hung on the message bus. Other tests go through
 * the real skill handlers, so the marks come from dice or a raised block. The bus and the random
 * generator are shared state, hence the removed observers and fixed seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/actions/AttackAction.h"
#include "battle/actions/BlockAction.h"
#include "battle/fixtures/BattleFixture.h"
#include "battle/skills/SkillCastData.h"
#include "battle/skills/SkillHandler.h"
#include "battle/skills/SkillTypeExtensions.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgHandler.h"
#include "data/assets/AssetTestTree.h"
#include "data/config/BattleConfigs.h"
#include "engine/Log.h"

namespace vornel {
namespace {

using fixtures::BattleFixture;
using marrowKite::battle::AttackAction;
using marrowKite::battle::BlockAction;
using P = PropertyTypes;

// Bus messages of the battle, in order: "<key> <arg1> <arg2> <msg1>".
struct BusLog {
  explicit BusLog(std::vector<std::string_view> keys) : m_keys(std::move(keys)) {
    for (auto key : m_keys) MsgManager::Instance().AddObserver(key, MsgHandler(this, &BusLog::On));
  }
  // The bus outlives the log, so a handler left behind would point at a destroyed object. Removal
  // uses a handler built from the same object and method as the subscription.
  ~BusLog() {
    for (auto key : m_keys) {
      MsgManager::Instance().RemoveObserver(key, MsgHandler(this, &BusLog::On));
    }
  }
  void On(MsgData& msg) {
    // The bus does not say which key it delivers; the fields tell the messages here apart.
    lines.push_back(std::to_string(msg.arg1) + " " + std::to_string(msg.arg2) + " " + msg.msg1);
  }
  std::vector<std::string> lines;

 private:
  std::vector<std::string_view> m_keys;
};

// Which of the given bus keys were sent, in order.
struct KeyLog {
  // One observer object per key: the message does not name its key, so the object that receives it
  // supplies the name.
  struct Watch {
    void On(MsgData& msg) {
      (void)msg;
      out->push_back(std::string(key));
    }
    std::string_view key;
    std::vector<std::string>* out;
  };
  explicit KeyLog(std::vector<std::string_view> keys) {
    // Reserving first keeps the Watch objects in place. The bus is handed the address of each
    // element, and a reallocation during the loop would leave the earlier handlers dangling.
    watches.reserve(keys.size());
    for (auto key : keys) {
      watches.push_back(Watch{key, &sent});
      MsgManager::Instance().AddObserver(key, MsgHandler(&watches.back(), &Watch::On));
    }
  }
  ~KeyLog() {
    for (Watch& w : watches) {
      MsgManager::Instance().RemoveObserver(w.key, MsgHandler(&w, &Watch::On));
    }
  }
  std::vector<Watch> watches;
  std::vector<std::string> sent;
};

// A duel between role 1 and a target in the opposite camp. With 10000 health, neither comes near
// to dying from the few blows a test deals.
struct Fight {
  explicit Fight(Camp attackerCamp = Camp::enemy, unsigned seed = 7)
      : battle(seed),
        attacker(
            battle.AddRole(1, attackerCamp, {{P::Health_Point, 10000}, {P::Attack_Point, 100}})),
        target(battle.AddRole(2, attackerCamp == Camp::enemy ? Camp::player : Camp::enemy,
                              {{P::Health_Point, 10000}, {P::Defense_Point, 20}})) {}

  // Submits a blow of `skillID` from attacker to target with the given marks, then commits.
  void Blow(int skillID, bool perfect, bool dodge, bool block, bool critical = false) {
    // The action points at this one cast record, which is refilled for the next blow. The frame at
    // the end commits the action before that happens.
    cast.sourceUID = attacker.UID;
    cast.targetUID = target.UID;
    cast.skillID = skillID;
    cast.skillCfg = ConfigManager::GetConfigByID<SkillCfg>(skillID);
    auto* action = battle.skills->DequeueAction<AttackAction>();
    action->castData = &cast;
    // The mark comes from the skill's type, so a caller selects it through the skill: 201 has it,
    // 101 does not.
    action->isBreakBlock =
        SkillTypeExtensions::Contains(cast.skillCfg->skillType, SkillTypes::BreakBlock);
    action->isBlockPerfect = perfect;
    action->isDodge = dodge;
    action->isBlock = block;
    action->isCritical = critical;
    action->HitVFX = cast.skillCfg->HitVFX;
    // front() needs a skill whose HitSE list is not empty.
    action->HitVoice = cast.skillCfg->HitSE.front();
    battle.skills->SubmitAction(attacker.UID, action);
    battle.LogicFrame();
  }

  int HealthLost(const Role& role) const {
    return role.Properties().GetProperty(P::Health_Point) -
           role.Properties().GetDynamicProperty(P::Health_Point);
  }
  int PoiseLost(const Role& role) const {
    return role.Properties().GetProperty(P::Poise_Point) -
           role.Properties().GetDynamicProperty(P::Poise_Point);
  }
  // Matches the start of a recorded call. The space after the path stops a longer path from
  // counting, so "Effects/Hit" does not match "Effects/Hit2".
  bool HasEffect(const std::string& path) const {
    const auto& calls = battle.fx->calls;
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& c) { return c.rfind("fx " + path + " ", 0) == 0; });
  }

  // Has to stay above the two references: members are initialised in declaration order, and both
  // are bound by calling AddRole on the battle.
  BattleFixture battle;
  Role& attacker;
  Role& target;
  SkillCastData cast;
};

// Marks are combined to show which one wins: a perfect block beats a dodge, a dodge beats a block,
// and an unmarked blow hits. A break-block skill discards both block marks but not the dodge, so
// 201 with all three marks set is dodged.
TEST(AttackSystemTest, OutcomesFollowTheirPriorityAndBreakBlockIgnoresBothBlocks) {
  enum Outcome { PerfectBlock, Dodge, Block, Hit };
  struct Case {
    const char* name;
    int skill;  // 101 plain, 201 break-block
    bool perfect, dodge, block;
    Outcome outcome;
  };
  const std::vector<Case> cases = {
      {"nothing marked", 101, false, false, false, Hit},
      {"perfect block", 101, true, false, false, PerfectBlock},
      {"perfect block over dodge", 101, true, true, false, PerfectBlock},
      {"perfect block over block", 101, true, false, true, PerfectBlock},
      {"dodge over block", 101, false, true, true, Dodge},
      {"block", 101, false, false, true, Block},
      {"break-block against a perfect block", 201, true, false, false, Hit},
      {"break-block against a block", 201, false, false, true, Hit},
      {"break-block against both", 201, true, false, true, Hit},
      {"break-block still dodged", 201, true, true, true, Dodge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fight fight;
    BusLog info({MsgDefine::BATTLE_SHOW_INFO});
    fight.Blow(c.skill, c.perfect, c.dodge, c.block);
    // Max poise 1000 on both sides: a hit costs the target 40 poise, a block costs the
    // blocker 20, a perfect block costs the attacker 80.
    const int targetPoise = c.outcome == Hit ? 40 : c.outcome == Block ? 20 : 0;
    const int attackerPoise = c.outcome == PerfectBlock ? 80 : 0;
    EXPECT_EQ(fight.PoiseLost(fight.target), targetPoise);
    EXPECT_EQ(fight.PoiseLost(fight.attacker), attackerPoise);
    EXPECT_EQ(fight.HealthLost(fight.target) > 0, c.outcome == Hit);
    EXPECT_EQ(fight.HealthLost(fight.attacker), 0);
    EXPECT_EQ(fight.HasEffect("Effects/Block_Perfect"), c.outcome == PerfectBlock);
    EXPECT_EQ(fight.HasEffect("Effects/Block_Normal"), c.outcome == Block);
    EXPECT_EQ(fight.HasEffect("Effects/Hit"), c.outcome == Hit);
    const bool missShown =
        std::find(info.lines.begin(), info.lines.end(), "3 0 Miss") != info.lines.end();
    EXPECT_EQ(missShown, c.outcome == Dodge);
  }
}

// Unequal maximums show whose poise is the base: 4 % of 1500 is 60 where the blocker's 1000 would
// give 40, and 8 % of 1000 is 80 where the attacker's 1500 would give 120.
TEST(AttackSystemTest, PoiseCostsComeFromTheAttackersPoiseExceptAPerfectBlocksFromTheBlockers) {
  struct Case {
    const char* name;
    bool perfect, block;
    int targetLoses, attackerLoses;
  };
  // Attacker max poise 1500, blocker 1000: a hit costs 4 % and a block 2 % of 1500, a perfect
  // block 8 % of 1000.
  for (const Case& c : {Case{"hit", false, false, 60, 0}, Case{"block", false, true, 30, 0},
                        Case{"perfect block", true, false, 0, 80}}) {
    SCOPED_TRACE(c.name);
    Fight fight;
    fight.attacker.Properties().ModifyBaseData(P::Poise_Point, 500);
    fight.attacker.Properties().UpdateLogic();
    // Current poise has to rise with the maximum. Had it stayed at 1000, PoiseLost would report
    // 500 before the blow.
    ASSERT_EQ(fight.attacker.Properties().GetDynamicProperty(P::Poise_Point), 1500);
    fight.Blow(101, c.perfect, false, c.block);
    EXPECT_EQ(fight.PoiseLost(fight.target), c.targetLoses);
    EXPECT_EQ(fight.PoiseLost(fight.attacker), c.attackerLoses);
  }
}

// In the recorded calls the player's side is 0 and the enemy's 1. On a hit the struck side reacts
// first, then the striker; a dodge moves the dodger alone; a block moves the blocker first, a
// perfect block the attacker first. An enemy's perfect block moves the nodes the same way as the
// player's but sends none of the watched keys.
TEST(AttackSystemTest, EachOutcomeMovesTheStageNodesAndTellsTheScreensWhatThePlayerDid) {
  struct Case {
    const char* name;
    Camp attackerCamp;
    bool perfect, dodge, block;
    // "react <camp> <dis>" of the stage; a hit's target distance is drawn, so "*".
    std::vector<std::string> reacts;
    std::vector<std::string> sent;
  };
  const std::vector<std::string_view> keys = {
      MsgDefine::MSG_SHAKE_CAM, MsgDefine::BATTLE_ON_PLAYER_ATTACK,
      MsgDefine::BATTLE_ON_PLAYER_BLOCK, MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK};
  const std::string shake(MsgDefine::MSG_SHAKE_CAM);
  const std::vector<Case> cases = {
      {"the player hits",
       Camp::player,
       false,
       false,
       false,
       {"react 1 *", "react 0 0.150000"},
       {std::string(MsgDefine::BATTLE_ON_PLAYER_ATTACK)}},
      {"the player is hit",
       Camp::enemy,
       false,
       false,
       false,
       {"react 0 *", "react 1 0.150000"},
       {shake}},
      {"the player dodges", Camp::enemy, false, true, false, {"react 0 1.100000"}, {}},
      {"the player blocks",
       Camp::enemy,
       false,
       false,
       true,
       {"react 0 0.300000", "react 1 0.200000"},
       {std::string(MsgDefine::BATTLE_ON_PLAYER_BLOCK)}},
      {"the player blocks perfectly",
       Camp::enemy,
       true,
       false,
       false,
       {"react 1 1.100000", "react 0 0.200000"},
       {shake, std::string(MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK)}},
      {"the enemy blocks perfectly",
       Camp::player,
       true,
       false,
       false,
       {"react 0 1.100000", "react 1 0.200000"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fight fight(c.attackerCamp);
    KeyLog bus(keys);
    fight.Blow(101, c.perfect, c.dodge, c.block);
    std::vector<std::string> reacts;
    for (const std::string& call : fight.battle.stage->calls) {
      if (call.rfind("react ", 0) != 0) continue;
      // The first reaction to an unmarked blow has a random distance. Its first 8 characters, such
      // as "react 1 ", are kept and the number becomes "*", which relies on a single-digit camp.
      const bool drawn = reacts.empty() && !c.perfect && !c.dodge && !c.block;
      reacts.push_back(drawn ? call.substr(0, 8) + "*" : call);
    }
    EXPECT_EQ(reacts, c.reacts);
    EXPECT_EQ(bus.sent, c.sent);
  }
}

// Drives the loading step by step. A missing effect must take its step and be reported by name,
// without stopping the rest.
TEST(AttackSystemTest, LoadingLoadsBothBlockEffectsAndNamesAMissingOne) {
  test::AssetTestTree tree("attack_load");
  // Only the normal block's effect ships.
  tree.Write("Effects/Block_Normal.json", R"({"type": "prefab", "name": "Block_Normal"})");
  tree.BuildAndLoad();
  BattleFixture battle;
  engine::LogCapture capture;
  LoadSteps steps = battle.attack->OnLoad();
  int yielded = 0;
  while (steps.Advance() == LoadSteps::Step::Yielded) ++yielded;
  EXPECT_EQ(yielded, 2);  // one step per effect, the missing one included
  EXPECT_FALSE(capture.ContainsFragment("Block_Normal"));
  EXPECT_FALSE(capture.ContainsFragment("block_normal"));
  EXPECT_TRUE(capture.ContainsFragment("block effect Effects/Block_Perfect could not be loaded"));
}

// Notes the marks of every attack at its validate phase and stops it there.
struct RollWatch {
  // Runs while the handler's OnActive is still executing. Clearing verified ends the attack before
  // it has an effect, so thousands of rolls can share one Fight and one handler.
  void On(int sender, ObjectRef payload) {
    (void)sender;
    auto* action = payload.Get<AttackAction>();
    dodged = action->isDodge;
    critical = action->isCritical;
    action->verified = false;
  }
  bool dodged = false;
  bool critical = false;
};

// The chance is the difference of the two rates, clamped: 1500 - 100 = 1400 becomes 750, and 100 -
// 300 = -200 becomes 0. A roll succeeds when the chance is at least the draw, so chance 300 wins
// on draws 0 to 300, which is 301 in 1000.
TEST(AttackSystemTest, DodgeThenCriticalAreRolledAgainstADrawOfZeroToNineHundredNinetyNine) {
  struct Case {
    const char* name;
    int dodgeRate, accuracy, criticalRate, criticalRes;
    int dodgeChance, criticalChance;  // after the clamp to 0 .. 750
  };
  const std::vector<Case> cases = {
      {"nothing: a draw of 0 still succeeds", 0, 0, 0, 0, 0, 0},
      {"differences", 400, 100, 500, 200, 300, 300},
      {"clamped to 750", 1500, 100, 900, 0, 750, 750},
      {"never below 0", 100, 300, 0, 400, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fight fight;
    Propertys& a = fight.attacker.Properties();
    Propertys& t = fight.target.Properties();
    a.ModifyBaseData(P::Accuracy_Rate, c.accuracy);
    a.ModifyBaseData(P::Critical_Rate, c.criticalRate);
    t.ModifyBaseData(P::Dodge_Rate, c.dodgeRate);
    t.ModifyBaseData(P::Critical_ResRate, c.criticalRes);
    fight.battle.LogicFrame();
    fight.cast.sourceUID = fight.attacker.UID;
    fight.cast.targetUID = fight.target.UID;
    fight.cast.skillID = 101;
    fight.cast.skillCfg = ConfigManager::GetConfigByID<SkillCfg>(101);
    SkillHandler* handler = fight.battle.skills->DequeueHandler(&fight.cast);
    ASSERT_NE(handler, nullptr);
    RollWatch watch;
    const corvid::AI::NotificationHandler observer(&watch, &RollWatch::On);
    fight.battle.units->Dispatcher()->AddObserver(observer, "AttackAction");
    int dodges = 0, criticals = 0, edgeDraws = 0;
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
      // The same seed replayed: the handler's first draw is the dodge, the second the critical.
      engine::Random::Seed(seed);
      const int dodgeDraw = engine::Random::Range(0, 1000);
      const int criticalDraw = engine::Random::Range(0, 1000);
      // Seeding again rewinds the generator, so OnActive meets the two draws just predicted. An
      // extra draw made before them in the handler would break the match.
      engine::Random::Seed(seed);
      handler->OnActive();
      ASSERT_EQ(watch.dodged, c.dodgeChance >= dodgeDraw) << "seed " << seed;
      // Holds for dodged attacks too: the critical draw is made even when the dodge succeeded.
      ASSERT_EQ(watch.critical, c.criticalChance >= criticalDraw) << "seed " << seed;
      dodges += watch.dodged;
      criticals += watch.critical;
      edgeDraws += dodgeDraw == c.dodgeChance;
    }
    fight.battle.units->Dispatcher()->RemoveObserver(observer, "AttackAction");
    EXPECT_GT(edgeDraws, 0);  // a draw equal to the chance did come up, and succeeded
    // The +1 counts the draw of 0: chance 300 gives 3000 * 301 / 1000 = 903, and chance 0 gives 3.
    EXPECT_NEAR(dodges, 3000 * (c.dodgeChance + 1) / 1000, 60);
    EXPECT_NEAR(criticals, 3000 * (c.criticalChance + 1) / 1000, 60);
  }
}

// One of the two marks is set per round. Both kinds of block announce one BlockAction, with the
// blocker as sender and source and the attacker as target; the stagger timer is what differs.
TEST(AttackSystemTest, ANormalBlockStaggersTheBlockerAndAPerfectOneDoesNot) {
  for (bool perfect : {false, true}) {
    SCOPED_TRACE(perfect ? "perfect" : "normal");
    Fight fight;
    struct Watch {
      void On(int sender, ObjectRef payload) {
        const auto* a = payload.Get<BlockAction>();
        seen.push_back(std::to_string(sender) + ":" + std::to_string(a->sourceUID) + ">" +
                       std::to_string(a->targetUID) + (a->isPerfect ? " perfect" : ""));
      }
      std::vector<std::string> seen;
    } watch;
    fight.battle.units->Dispatcher()->AddObserver(
        corvid::AI::NotificationHandler(&watch, &Watch::On), "BlockAction.eff");
    fight.Blow(101, perfect, false, !perfect);
    // Role 2 (the blocker) has BlockStaggerTime 300; one logic frame has counted down since.
    EXPECT_EQ(fight.target.Special().m_staggerTimer > 0, !perfect);
    const std::string t = std::to_string(fight.target.UID);
    const std::string a = std::to_string(fight.attacker.UID);
    EXPECT_EQ(watch.seen,
              std::vector<std::string>{t + ":" + t + ">" + a + (perfect ? " perfect" : "")});
    // The dispatcher belongs to fight, which outlives watch, so the observer is taken off before
    // watch is destroyed.
    fight.battle.units->Dispatcher()->RemoveObserver(
        corvid::AI::NotificationHandler(&watch, &Watch::On), "BlockAction.eff");
  }
}

// 100 attack at 150 per cent is 150, and the 20 defence shifts the varied range to 122 .. 138.
// Sixty seeds sample it.
TEST(AttackSystemTest, DamageIsAttackTimesSkillVariedByFivePerCentMinusDefence) {
  // Attack 100, skill Damage 150, defence 20: 142 .. 158 before defence.
  std::set<int> seen;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Fight fight(Camp::enemy, seed);
    fight.Blow(101, false, false, false);
    seen.insert(fight.HealthLost(fight.target));
  }
  EXPECT_GE(*seen.begin(), 122);
  EXPECT_LE(*seen.rbegin(), 138);
  EXPECT_GT(seen.size(), 5u);  // it does vary
}

// Plays one seed twice, plain and critical, so both blows get the same variation. The extra is 500
// per mille of the varied damage, and defence comes off once, afterwards: a varied 150 becomes 150
// + 75 - 20 = 205.
TEST(AttackSystemTest, ACriticalHitAddsCriticalDamagePerMille) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    int varied = 0;
    {
      Fight plain(Camp::enemy, seed);
      plain.Blow(101, false, false, false);
      varied = plain.HealthLost(plain.target) + 20;  // before defence
    }
    Fight critical(Camp::enemy, seed);  // the same draws
    critical.Blow(101, false, false, false, true);
    EXPECT_EQ(critical.HealthLost(critical.target), varied + varied * 500 / 1000 - 20);
  }
}

// Hits are counted from the first one, but the bus stays silent until the count reaches 5. The
// message then carries the count and 500, with no text.
TEST(AttackSystemTest, TheFifthConsecutivePlayerHitIsTheFirstToShowTheChaseCount) {
  Fight fight(Camp::player);
  BusLog chase({MsgDefine::BATTLE_CHASECOUNT, MsgDefine::BATTLE_CHASECOUNT_END});
  for (int hit = 1; hit <= 4; ++hit) fight.Blow(101, false, false, false);
  EXPECT_TRUE(chase.lines.empty());
  EXPECT_EQ(fight.battle.skills->Count, 4);
  fight.Blow(101, false, false, false);
  EXPECT_EQ(chase.lines, std::vector<std::string>{"5 500 "});
  // A perfect block by the enemy is no hit: the count stays.
  fight.Blow(101, true, false, false);
  EXPECT_EQ(fight.battle.skills->Count, 5);
}

// Six hits build the combo before the enemy hits the player. That action is submitted with no
// frame after it, so the shortened window is announced during the submission itself, and the count
// of 6 survives.
TEST(AttackSystemTest, BeingHitShortensTheCombo) {
  Fight fight(Camp::player);
  for (int hit = 1; hit <= 6; ++hit) fight.Blow(101, false, false, false);
  // Subscribed after the six hits, so their own chase messages stay out of the log.
  BusLog chase({MsgDefine::BATTLE_CHASECOUNT, MsgDefine::BATTLE_CHASECOUNT_END});
  // The enemy strikes back: 0.6 s of window minus 0.5 s.
  SkillCastData back;
  back.sourceUID = fight.target.UID;
  back.targetUID = fight.attacker.UID;
  back.skillCfg = ConfigManager::GetConfigByID<SkillCfg>(101);
  auto* action = fight.battle.skills->DequeueAction<AttackAction>();
  action->castData = &back;
  fight.battle.skills->SubmitAction(fight.target.UID, action);
  ASSERT_EQ(chase.lines.size(), 1u);
  EXPECT_EQ(chase.lines[0].substr(0, 2), "6 ");
  EXPECT_NEAR(std::stoi(chase.lines[0].substr(2)), 100, 1);
  EXPECT_EQ(fight.battle.skills->Count, 6);
}

// The role object outlives its removal from the units, so its UID and health can still be read.
// The blow names a UID that is no longer registered, and neither plays an effect nor takes health.
TEST(AttackSystemTest, AnAttackWhoseTargetIsGoneIsDropped) {
  Fight fight;
  fight.battle.units->UnregisterEntity(&fight.target);
  fight.Blow(101, false, false, false);
  EXPECT_TRUE(fight.battle.fx->calls.empty());
  EXPECT_EQ(fight.HealthLost(fight.target), 0);
}

// A bag of n sounds must give n different ones before it refills; a repeat within a round would
// leave the set one sound short. Rounds stay in step with the bag because nothing else in this
// battle draws from it.
TEST(AttackSystemTest, BlockSoundsComeFromShuffledBagsWithoutRepeatsUntilEmpty) {
  BattleFixture battle;
  for (bool perfect : {false, true}) {
    const std::size_t n =
        perfect ? AttackSystem::BLOCK_AUDIO_PERFECT.size() : AttackSystem::BLOCK_AUDIO.size();
    std::set<std::string_view> all;
    for (auto s : perfect ? std::vector<std::string_view>(AttackSystem::BLOCK_AUDIO_PERFECT.begin(),
                                                          AttackSystem::BLOCK_AUDIO_PERFECT.end())
                          : std::vector<std::string_view>(AttackSystem::BLOCK_AUDIO.begin(),
                                                          AttackSystem::BLOCK_AUDIO.end())) {
      all.insert(s);
    }
    for (int round = 0; round < 4; ++round) {
      std::set<std::string_view> bag;
      for (std::size_t i = 0; i < n; ++i) bag.insert(battle.attack->NextBlockAudio(perfect));
      EXPECT_EQ(bag, all) << "round " << round;
    }
  }
}

// With no delay, 90 ms is still perfect and 120 ms is not. A delay of 30 moves the limit by one
// frame, so 120 ms passes and 150 ms fails.
TEST(AttackSystemTest, ABlockHeldNinetyMillisecondsIsPerfectAndOneHeldOneHundredTwentyIsNot) {
  struct Case {
    int framesHeld;    // of 30 ms before the blow lands
    int perfectDelay;  // the blocker's Block_Perfect_Delay, ms
    bool perfect;
  };
  for (const Case& c :
       {Case{3, 0, true}, Case{4, 0, false}, Case{4, 30, true}, Case{5, 30, false}}) {
    SCOPED_TRACE(std::to_string(c.framesHeld * 30) + " ms held, delay " +
                 std::to_string(c.perfectDelay));
    Fight fight;  // the enemy strikes the player
    fight.target.Properties().ModifyBaseData(P::Block_Perfect_Delay, c.perfectDelay);
    fight.target.Properties().UpdateLogic();
    // Raises the block through the real skill. Blow passes no marks below, so the block is
    // recognised from the blocker's state alone.
    ASSERT_TRUE(fight.target.UseSkill(300, fight.attacker.UID));
    fight.battle.LogicFrames(c.framesHeld);
    fight.Blow(101, false, false, false);
    EXPECT_EQ(fight.PoiseLost(fight.attacker), c.perfect ? 80 : 0);
    EXPECT_EQ(fight.PoiseLost(fight.target), c.perfect ? 0 : 20);
    EXPECT_EQ(fight.HealthLost(fight.target), 0);
  }
}

// At 60 ms the block is inside the perfect window of an ordinary blow. Skill 201 must still land
// as a hit: the blocker pays 40 poise and the attacker none of the 80.
TEST(AttackSystemTest, ABreakBlockBlowGoesThroughARaisedBlock) {
  Fight fight;
  ASSERT_TRUE(fight.target.UseSkill(300, fight.attacker.UID));
  fight.battle.LogicFrames(2);  // a perfect block if it counted
  fight.Blow(201, false, false, false);
  EXPECT_GT(fight.HealthLost(fight.target), 0);
  EXPECT_EQ(fight.PoiseLost(fight.target), 40);
  EXPECT_EQ(fight.PoiseLost(fight.attacker), 0);
}

// No action is filled in by hand here: UseSkill starts the skill, and the attack follows when the
// wind-up has run out. Time advances in 30 ms steps, so 500 ms is passed in the 17th frame.
TEST(AttackSystemTest, AWindUpLandsItsBlowThroughTheRealHandlers) {
  Fight fight;
  ASSERT_TRUE(fight.attacker.UseSkill(101, fight.target.UID));
  fight.battle.LogicFrames(16);  // 480 ms of a 500 ms wind-up
  EXPECT_EQ(fight.HealthLost(fight.target), 0);
  fight.battle.LogicFrame();  // 510 ms: the blow lands and is committed in the same frame
  EXPECT_GE(fight.HealthLost(fight.target), 122);
  EXPECT_LE(fight.HealthLost(fight.target), 138);
  EXPECT_EQ(fight.PoiseLost(fight.target), 40);
}

}  // namespace
}  // namespace vornel
