// Pad rumble in the real battle: a hit taken and a perfect block shake the pad (seen through
// the null window's notes), and the off switch keeps it still.
#include "battle/input/RumbleSystem.h"

#include <gtest/gtest.h>

#include "battle/fixtures/CarefulPlayer.h"
#include "battle/fixtures/RunFixture.h"
#include "core/MsgDefine.h"
#include "engine/platform/Input.h"
#include "engine/platform/NullWindowBackend.h"
#include "engine/services/Prefs.h"

namespace vornel {
namespace {

using fixtures::CarefulPlayer;
using fixtures::Counter;
using fixtures::RunFixture;

class RumbleSystemTest : public ::testing::TestWithParam<bool> {
 protected:
  RumbleSystemTest() {
    started = run.StartRun(1);
    engine::Input::SetWindow(&pad);
  }
  ~RumbleSystemTest() override { engine::Input::SetWindow(nullptr); }

  int RumblesOf(int ms) const {
    int n = 0;
    for (const auto& r : pad.Rumbles()) n += r.ms == ms ? 1 : 0;
    return n;
  }

  RunFixture run;
  engine::NullWindowBackend pad;
  bool started = false;
};

TEST_P(RumbleSystemTest, AHitTakenAndAPerfectBlockShakeThePadUnlessRumbleIsOff) {
  ASSERT_TRUE(started);
  const bool on = GetParam();
  RumbleSystem::SetEnabled(on);
  EXPECT_EQ(engine::Prefs::GetInt(RumbleSystem::RumbleOffPath), on ? 0 : 1);
  PlayerManager::Instance().AutoAttack = false;

  // Standing still: the enemy's blows land.
  Counter hits(MsgDefine::BATTLE_ON_PLAYER_HIT);
  ASSERT_TRUE(run.StepUntil([&] { return hits.count >= 2; }, 3000));
  EXPECT_EQ(RumblesOf(RumbleSystem::HitMs), on ? hits.count : 0);
  EXPECT_EQ(RumblesOf(RumbleSystem::PerfectBlockMs), 0);
  if (on) {
    ASSERT_FALSE(pad.Rumbles().empty());
    EXPECT_GT(pad.Rumbles().back().low, pad.Rumbles().back().high);  // a heavy, slow shake
  }

  // Blocking just in time: perfect blocks.
  pad.ClearRumbles();
  Counter perfect(MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK);
  const int hitsBefore = hits.count;
  CarefulPlayer player(run);
  ASSERT_TRUE(run.StepUntil([&] { return perfect.count >= 2; }, 4000, [&] { player.Act(); }));
  EXPECT_EQ(RumblesOf(RumbleSystem::PerfectBlockMs), on ? perfect.count : 0);
  EXPECT_EQ(RumblesOf(RumbleSystem::HitMs), on ? hits.count - hitsBefore : 0);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, RumbleSystemTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace vornel
