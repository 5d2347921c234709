// The perfect-block window is measured in logic time and comes out the same whichever
// fighter the unit system updates first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/fixtures/BattleFixture.h"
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
