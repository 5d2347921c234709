/*
 * Runs an enemy's AI brain inside a battle and watches it move between waiting and attacking.
 * BrainFight adjusts two config tables, installs the brain and leaves it inactive until Start
 * names its foe; from then on the 30 ms logic frames drive it, so timing is checked by counting
 * frames. The states are shared instances, which lets a test recognise the current one by its
 * address.
 */
#include "battle/ai/AIBrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/ai/AIStates.h"
#include "battle/fixtures/BattleFixture.h"
#include "battle/skills/SkillCaster.h"
#include "battle/states/RoleStates.h"
#include "battle/units/UnitExtensions.h"
#include "core/MsgDefine.h"
#include "data/config/BattleConfigs.h"

namespace vornel {
namespace {

using fixtures::BattleFixture;
using marrowKite::battle::ai::AIBrain;
using marrowKite::battle::ai::AttackState;
using marrowKite::battle::ai::WaitState;
using P = PropertyTypes;

// The battle fixture's tables, with monsters whose series caps differ: skill 101 allows 3
// attacks for type 0 and none for type 1.
//   60: type 0, waits 1000..1999, MaxAtkCount 2      61: type 1, waits 500 (fixed), MaxAtkCount 5
class BrainFight {
 public:
  explicit BrainFight(int monster) : battle(11) {
    auto folder =
        ConfigManager::FolderTextSource(std::string(VORNEL_SOURCE_DIR) + "/tests/battle/fixtures");
    // Drops the config instance, so that the lookups below read the adjusted text and not tables
    // loaded earlier.
    ConfigManager::ResetInstance();
    ConfigManager::SetTextSource([folder](const std::string& path) -> std::optional<std::string> {
      if (path == "Config/MonsterCfg") {
        return "60|0|2|100|30|0|0|0|0|0|1000,2000|2|\n61|1|2|100|30|0|0|0|0|0|500,500|5|\n";
      }
      auto text = folder(path);
      if (path == "Config/SkillCfg" && text) {
        // Replaces the last column of skill 101's row with "3,0", the caps for types 0 and 1. The
        // row must exist and end in a newline, or the positions found here mean nothing.
        const auto at = text->find("101|Cut");
        const auto end = text->find('\n', at);
        const auto last = text->rfind('|', end);
        text->replace(last + 1, end - last - 1, "3,0");
      }
      return text;
    });
    player = &battle.AddRole(1, Camp::player, {{P::Health_Point, 100000}});
    enemy = &battle.AddRole(2, Camp::enemy, {{P::Health_Point, 100000}});
    enemy->AttackSkillList = {101};
    cfg = ConfigManager::GetConfigByID<MonsterCfg>(monster);
    // The enemy takes ownership. The brain member is a borrowed pointer, valid as long as the
    // enemy keeps this brain.
    enemy->SetupBrain(std::make_unique<AIBrain>(player, cfg));
    brain = static_cast<AIBrain*>(enemy->Brain());
  }

  bool Waiting() const { return brain->StateMachine().CurrentState() == &WaitState::Instance(); }
  bool Attacking() const {
    return brain->StateMachine().CurrentState() == &AttackState::Instance();
  }

  BattleFixture battle;
  Role* player = nullptr;
  Role* enemy = nullptr;
  const MonsterCfg* cfg = nullptr;
  AIBrain* brain = nullptr;
};

TEST(AIBrainTest, WaitsAreDrawnFromTheRangeWithItsUpperEndLeftOut) {
  BrainFight fight(60);
  int low = 5000;
  int high = 0;
  for (int i = 0; i < 2000; ++i) {
    const int wait = fight.brain->DrawWaitLength();
    low = std::min(low, wait);
    high = std::max(high, wait);
  }
  EXPECT_GE(low, 1000);
  EXPECT_LT(low, 1050);
  EXPECT_LE(high, 1999);
  EXPECT_GT(high, 1950);
  // Equal ends give that value itself, although the upper end is otherwise left out.
  BrainFight fixed(61);
  EXPECT_EQ(fixed.brain->DrawWaitLength(), 500);
}

// 40 frames are 1200 ms, well past the 500 ms wait, yet the state clock stays at 0 because Start
// was not called.
TEST(AIBrainTest, AnInactiveBrainNeitherWaitsNorAttacks) {
  BrainFight fight(61);
  ASSERT_TRUE(fight.Waiting());
  fight.battle.LogicFrames(40);
  EXPECT_TRUE(fight.Waiting());
  EXPECT_EQ(fight.brain->StateTime, 0);
  EXPECT_TRUE(fight.enemy->IsIdle());
}

TEST(AIBrainTest, AWaitOfItsLengthEndsInAForcedAttackOnTheFoe) {
  BrainFight fight(61);
  fight.brain->Start(fight.player);
  // 500 ms of waiting: the 17th frame reaches 510.
  fight.battle.LogicFrames(16);
  EXPECT_TRUE(fight.Waiting());
  fight.battle.LogicFrame();
  EXPECT_TRUE(fight.Attacking());
  EXPECT_EQ(fight.enemy->Caster()->Current().skillID, 101);
  EXPECT_EQ(fight.enemy->Caster()->Current().targetUID, fight.player->UID);
  // Length of the attack: PrepareTime 500 + RecoverTime 300 (+ AIDelay 0).
  EXPECT_EQ(fight.brain->StateLength, 800);
}

struct SeriesCase {
  int monster;
  int attacks;  // min(AtkCount[type], MaxAtkCount), at least one
};

class AIBrainSeriesTest : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(AIBrainSeriesTest, ASeriesRepeatsOneSkillUpToItsCap) {
  BrainFight fight(GetParam().monster);
  fight.brain->Start(fight.player);
  int most = 0;
  bool attacked = false;
  // Stops at the first wait after an attack. 400 frames are 12 s, ample for a wait under 2 s and
  // two attacks of 0.8 s, so a stuck brain fails the test instead of looping forever.
  for (int frame = 0; frame < 400 && !(attacked && fight.Waiting()); ++frame) {
    fight.battle.LogicFrame();
    if (fight.Attacking()) attacked = true;
    // The count is back at 0 once the series is over, so its peak is noted on the way.
    most = std::max(most, fight.brain->CurrentAttackCount);
  }
  ASSERT_TRUE(attacked);
  EXPECT_TRUE(fight.Waiting());
  EXPECT_EQ(most, GetParam().attacks);
  EXPECT_EQ(fight.brain->CurrentAttackCount, 0);
}

// Monster 60 gets min(3, 2) = 2 attacks; monster 61 gets min(0, 5) = 0, raised to 1.
INSTANTIATE_TEST_SUITE_P(Caps, AIBrainSeriesTest,
                         ::testing::Values(SeriesCase{60, 2}, SeriesCase{61, 1}));

// Monster 60 waits at least 1000 ms, so the stun arrives 300 ms into the wait. When it ends, the
// brain attacks in that same frame and does not wait again.
TEST(AIBrainTest, AStunFreezesTheWaitAndItsEndStartsAnAttackAtOnce) {
  BrainFight fight(60);
  fight.brain->Start(fight.player);
  fight.battle.LogicFrames(10);
  ASSERT_TRUE(fight.Waiting());
  ASSERT_GT(fight.brain->StateTime, 0);
  UnitExtensions::DispatchMessage(*fight.enemy, fight.enemy->UID, MsgDefine::MSG_ROLE_BREAK);
  ASSERT_TRUE(marrowKite::battle::IsBroken(*fight.enemy));
  // The break sends the brain back to the start of its wait, and the wait stands still.
  EXPECT_TRUE(fight.Waiting());
  EXPECT_EQ(fight.brain->StateTime, 0);
  int frames = 0;
  while (marrowKite::battle::IsBroken(*fight.enemy) && frames < 200) {
    EXPECT_EQ(fight.brain->StateTime, 0);
    EXPECT_TRUE(fight.Waiting());
    fight.battle.LogicFrame();
    ++frames;
  }
  ASSERT_LT(frames, 200);
  // The frame that ended the stun started the attack.
  EXPECT_TRUE(fight.Attacking());
  EXPECT_EQ(fight.enemy->Caster()->Current().skillID, 101);
}

// Monster 61 attacks in the 17th frame, so the reset comes in the middle of an attack and has to
// clear the state, its clock and the series count.
TEST(AIBrainTest, AResetSendsTheBrainBackToWaiting) {
  BrainFight fight(61);
  fight.brain->Start(fight.player);
  fight.battle.LogicFrames(17);
  ASSERT_TRUE(fight.Attacking());
  fight.enemy->ResetBrain();
  EXPECT_TRUE(fight.Waiting());
  EXPECT_EQ(fight.brain->StateTime, 0);
  EXPECT_EQ(fight.brain->CurrentAttackCount, 0);
}

}  // namespace
}  // namespace vornel
