// The perfect-block window is measured in logic time and comes out the same whichever
// fighter the unit system updates first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/actions/BlockTiming.h"
#include "battle/fixtures/BattleFixture.h"
#include "battle/input/TimingSettings.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/BattleConfigs.h"

namespace vornel {
namespace {

using fixtures::BattleFixture;
using P = PropertyTypes;

struct Case {
  bool blockerFirst;
  int heldFrames;  // logic frames from the block request to the frame of the blow
  bool perfect;
};

class BlockWindowTest : public ::testing::TestWithParam<Case> {};

TEST_P(BlockWindowTest, ABlockHeldAtMost100MsIsPerfectInEitherUpdateOrder) {
  const Case c = GetParam();
  BattleFixture battle;
  const BattleFixture::Bases bases = {{P::Health_Point, 10000}, {P::Attack_Point, 100}};
  // Registration order is update order.
  Role* blocker = nullptr;
  Role* attacker = nullptr;
  if (c.blockerFirst) {
    blocker = &battle.AddRole(1, Camp::player, bases);
    attacker = &battle.AddRole(2, Camp::enemy, bases);
  } else {
    attacker = &battle.AddRole(2, Camp::enemy, bases);
    blocker = &battle.AddRole(1, Camp::player, bases);
  }
  // Skill 101 winds up 500 ms: the blow lands in the 17th logic frame (17 x 30 >= 500).
  ASSERT_TRUE(attacker->UseSkill(101, blocker->UID, true));
  const int blowFrame = 17;
  const int requestBefore = blowFrame - c.heldFrames;  // requested between frames
  for (int frame = 1; frame <= blowFrame; ++frame) {
    if (frame == requestBefore + 1) {
      ASSERT_TRUE(blocker->UseSkill(blocker->Config()->BlockSkill, blocker->UID));
    }
    battle.LogicFrame();
  }
  const auto& calls = battle.fx->calls;
  const auto has = [&](const std::string& path) {
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& call) {
      return call.rfind("fx " + path + " ", 0) == 0;
    });
  };
  EXPECT_EQ(has("Effects/Block_Perfect"), c.perfect);
  EXPECT_EQ(has("Effects/Block_Normal"), !c.perfect);
}

// Held (frames - 1) x 30 ms when the blow lands: 0, 60 and 90 ms are perfect, 120 ms is not.
INSTANTIATE_TEST_SUITE_P(BothOrders, BlockWindowTest,
                         ::testing::Values(Case{true, 1, true}, Case{false, 1, true},
                                           Case{true, 3, true}, Case{false, 3, true},
                                           Case{true, 4, true}, Case{false, 4, true},
                                           Case{true, 5, false}, Case{false, 5, false}));

}  // namespace
}  // namespace vornel

namespace vornel {
namespace {

// Notes the label of every block timing the battle reports.
class TimingLabels {
 public:
  TimingLabels() {
    MsgManager::Instance().AddObserver(MsgDefine::BATTLE_BLOCK_TIMING, MsgHandler(this, &TimingLabels::On));
  }
  ~TimingLabels() {
    MsgManager::Instance().RemoveObserver(MsgDefine::BATTLE_BLOCK_TIMING, MsgHandler(this, &TimingLabels::On));
  }
  std::vector<std::string> labels;

 private:
  void On(MsgData& msg) {
    labels.push_back(BlockTiming{static_cast<BlockTiming::Kind>(msg.arg1), msg.arg2}.Label());
  }
};

// The player's input offset and timing assist, against a blow of skill 101 whose wind-up
// (500 ms) ends in logic frame 17.
TEST(BlockTimingTest, TheOffsetJudgesALateBlockAsMeantAndTheAssistWidensThePlayersWindow) {
  enum Outcome { Perfect, Block, Hit };
  const struct {
    const char* name;
    int offsetMs;
    int windowMs;
    int requestAfter;  // the block is asked for after this logic frame
    Outcome outcome;
    const char* label;  // the block's timing label; "" when none
  } cases[] = {
      {"on time", 0, 100, 16, Perfect, "perfect"},
      {"60 ms late without the offset", 0, 100, 18, Hit, "late 60 ms"},
      {"60 ms late with a 60 ms offset", 60, 100, 18, Perfect, "perfect"},
      {"on time with the offset is still in the window", 60, 100, 16, Perfect, "perfect"},
      {"raised 120 ms before the blow", 0, 100, 12, Block, "early 20 ms"},
      {"150 ms window", 0, 150, 11, Perfect, "perfect"},
      {"just past the 150 ms window", 0, 150, 10, Block, "early 30 ms"},
      {"200 ms window", 0, 200, 10, Perfect, "perfect"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimingSettings::Current() = TimingSettings{};
    TimingSettings::Current().inputOffsetMs = c.offsetMs;
    TimingSettings::Current().perfectBlockMs = c.windowMs;
    BattleFixture battle;
    TimingLabels timing;
    const BattleFixture::Bases bases = {{P::Health_Point, 10000}, {P::Attack_Point, 100}};
    Role& blocker = battle.AddRole(1, Camp::player, bases);
    Role& attacker = battle.AddRole(2, Camp::enemy, bases);
    ASSERT_TRUE(attacker.UseSkill(101, blocker.UID, true));
    for (int frame = 1; frame <= 24; ++frame) {
      if (frame == c.requestAfter + 1) {
        ASSERT_TRUE(blocker.UseSkill(blocker.Config()->BlockSkill, blocker.UID));
      }
      battle.LogicFrame();
    }
    const auto& calls = battle.fx->calls;
    const auto has = [&](const std::string& path) {
      return std::any_of(calls.begin(), calls.end(), [&](const std::string& call) {
        return call.rfind("fx " + path + " ", 0) == 0;
      });
    };
    EXPECT_EQ(has("Effects/Block_Perfect"), c.outcome == Perfect);
    EXPECT_EQ(has("Effects/Block_Normal"), c.outcome == Block);
    EXPECT_EQ(blocker.Properties().GetDynamicProperty(P::Health_Point) < 10000, c.outcome == Hit);
    const std::vector<std::string> expected =
        std::string(c.label).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.label};
    EXPECT_EQ(timing.labels, expected);
  }
  TimingSettings::Current() = TimingSettings{};
}

TEST(BlockTimingTest, TheLabelSaysPerfectOrHowFarEarlyOrLate) {
  const struct {
    BlockTiming timing;
    const char* label;
  } cases[] = {
      {BlockTiming::OfBlock(0, 100), "perfect"},
      {BlockTiming::OfBlock(100, 100), "perfect"},
      {BlockTiming::OfBlock(140, 100), "early 40 ms"},
      {BlockTiming::OfBlock(180, 150), "early 30 ms"},
      {*BlockTiming::OfLateRaise(1020, 1000), "late 20 ms"},
      {*BlockTiming::OfLateRaise(1300, 1000), "late 300 ms"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.timing.Label(), c.label);
  EXPECT_FALSE(BlockTiming::OfLateRaise(1000, 1000));  // at the blow: it was blocked
  EXPECT_FALSE(BlockTiming::OfLateRaise(900, 1000));
  EXPECT_FALSE(BlockTiming::OfLateRaise(1301, 1000));  // an answer to no blow
}

}  // namespace
}  // namespace vornel
