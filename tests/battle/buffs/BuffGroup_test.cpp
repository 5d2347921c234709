/*
 * Drives a role's buff group through AddBuff and logic frames of 30 ms, and checks what the group
 * keeps, which effects it plays and which messages feed the buff bar. AddBuff only places a buff;
 * the next Step starts it, so expectations before and after that frame differ. Effects are read
 * back as text from the fixture's recorder and bus messages from BusRecorder, both matched by
 * prefix. The last test stands apart: it compares the buff class names of the content checker with
 * those of the battle registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/buffs/BaseBuff.h"
#include "battle/buffs/BuffGroup.h"
#include "battle/buffs/BuffRegistry.h"
#include "battle/buffs/BuffValidator.h"
#include "battle/buffs/DamageBuffs.h"
#include "battle/fixtures/SkillsBuffsFixture.h"
#include "battle/skills/SkillSystem.h"
#include "core/MsgDefine.h"
#include "data/config/BattleConfigs.h"
#include "data/config/DataChecker.h"
#include "engine/Log.h"

namespace vornel {
namespace {

using fixtures::BusRecorder;
using fixtures::SkillsBuffsFixture;
using marrowKite::battle::BaseBuff;
using marrowKite::battle::BuffValidator;
using P = PropertyTypes;

constexpr int kTimed = 700;       // SamuraiBuff, group "Timed", life 5 s, start and lasting effects
constexpr int kTimedAgain = 701;  // MonkBuff in the same group, permanent
// Its config is found but no buff object comes out of it, so AddBuff fails one step later than for
// an unknown id.
constexpr int kBadClass = 702;

class BuffGroupTest : public ::testing::Test {
 protected:
  BuffGroupTest()
      : bus({std::string(MsgDefine::BATTLE_PLAYER_GET_BUFF),
             std::string(MsgDefine::BATTLE_PLAYER_REMOVE_BUFF)}),
        player(battle.AddRole(1, Camp::player, {{P::Health_Point, 1000}})) {}

  // rfind with position 0 can match only at the start, so this is a prefix test: "fx " counts
  // effects played and "remove " effects taken away.
  long FxCount(const std::string& prefix) const {
    return std::count_if(battle.fx->calls.begin(), battle.fx->calls.end(),
                         [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }

  SkillsBuffsFixture battle;
  BusRecorder bus;
  Role& player;
};

TEST_F(BuffGroupTest, RefusedAdditionsNameTheirReason) {
  engine::LogCapture capture;
  EXPECT_EQ(player.AddBuff(4321), nullptr);
  EXPECT_TRUE(capture.Contains("Buff cfg not found with id 4321"));
  EXPECT_EQ(player.AddBuff(kBadClass), nullptr);
  EXPECT_TRUE(capture.Contains("buff is null"));
  // kTimed can be added to a living player, so the refusal here comes from the role being dead.
  player.IsAlive = false;
  EXPECT_EQ(player.AddBuff(kTimed), nullptr) << "a dead role gets no buffs";
  EXPECT_TRUE(player.Buffs()->Buffs().empty());
}

// Refuses every buff it sees.
struct Refuser {
  void On(int, ObjectRef e) {
    // Get yields null for an object of another type. The verdict travels back in the same object
    // that the message carried.
    if (auto* v = e.Get<BuffValidator>()) {
      seen = v->buffID;
      v->isValidated = false;
    }
  }
  int seen = 0;
};

TEST_F(BuffGroupTest, AValidateObserverCanRefuseABuff) {
  Refuser refuser;
  auto* dispatcher = battle.units->Dispatcher();
  const corvid::AI::NotificationHandler handler(&refuser, &Refuser::On);
  dispatcher->AddObserver(handler, MsgDefine::MSG_BUFF_VALIDATE);
  EXPECT_EQ(player.AddBuff(kTimed), nullptr);
  EXPECT_EQ(refuser.seen, kTimed);
  // Adding succeeds once the observer is gone, so a refusal leaves nothing behind that blocks the
  // group.
  dispatcher->RemoveObserver(handler, MsgDefine::MSG_BUFF_VALIDATE);
  EXPECT_NE(player.AddBuff(kTimed), nullptr);
}

TEST_F(BuffGroupTest, StartsAtTheNextUpdateWithItsEffectsAndBarMessage) {
  BaseBuff* buff = player.AddBuff(kTimed);
  ASSERT_NE(buff, nullptr);
  EXPECT_FALSE(buff->started);
  EXPECT_TRUE(bus.lines.empty());
  battle.Step();
  EXPECT_TRUE(buff->started);
  const std::string uid = std::to_string(player.UID);
  EXPECT_EQ(FxCount("fx Effects/Start " + uid + " 1 follow"), 1);
  EXPECT_EQ(FxCount("fx Effects/Last " + uid + " 1 follow"), 1);
  ASSERT_EQ(bus.lines.size(), 1u);
  EXPECT_EQ(bus.lines[0].rfind("BATTLE_PLAYER_GET_BUFF 700 ", 0), 0u);
}

TEST_F(BuffGroupTest, AddingToALiveGroupRefreshesTheSameObjectInPlace) {
  BaseBuff* buff = player.AddBuff(kTimed);
  battle.Step(100);  // 3 s of its 5
  EXPECT_EQ(buff->LifeMs(), 2000);
  bus.lines.clear();
  const long effects = FxCount("fx ");

  // The refresh acts at once, without a Step: the bar is told of a removal and then of a new buff,
  // in that order, though the object stays the same.
  EXPECT_EQ(player.AddBuff(kTimed), buff);
  EXPECT_EQ(buff->LifeMs(), 5000) << "a fresh life";
  ASSERT_EQ(bus.lines.size(), 2u);
  EXPECT_EQ(bus.lines[0].rfind("BATTLE_PLAYER_REMOVE_BUFF 700 ", 0), 0u);
  EXPECT_EQ(bus.lines[1].rfind("BATTLE_PLAYER_GET_BUFF 700 ", 0), 0u);
  EXPECT_EQ(FxCount("fx "), effects) << "no new effects";
  EXPECT_EQ(FxCount("remove "), 0) << "the lasting effect stays";

  // Another config of the group: the object keeps its kind but takes the new config's life.
  EXPECT_EQ(player.AddBuff(kTimedAgain), buff);
  EXPECT_NE(dynamic_cast<marrowKite::battle::SamuraiBuff*>(buff), nullptr);
  EXPECT_EQ(buff->m_config->ID, kTimedAgain);
  EXPECT_EQ(player.Buffs()->Buffs().size(), 1u);
}

// A frame is 30 ms, so 5000 ms ends in frame 167: 166 x 30 = 4980 is still short, 167 x 30 = 5010
// is past it. The 200 paused frames would be 6000 ms, enough to end the buff if they counted.
TEST_F(BuffGroupTest, LifeRunsOutInTheFirstFrameWith5000msAndPausedFramesDoNotCount) {
  BaseBuff* buff = player.AddBuff(kTimed);
  battle.Step(100);
  player.Buffs()->Pause = true;
  battle.Step(200);
  player.Buffs()->Pause = false;
  battle.Step(66);  // 166 counted frames: 4980 ms
  EXPECT_EQ(player.Buffs()->GetBuffByGroup("Timed"), buff);
  bus.lines.clear();
  battle.Step();  // 5010 ms
  EXPECT_EQ(player.Buffs()->GetBuffByGroup("Timed"), nullptr);
  ASSERT_EQ(bus.lines.size(), 1u);
  EXPECT_EQ(bus.lines[0].rfind("BATTLE_PLAYER_REMOVE_BUFF 700 ", 0), 0u);
  EXPECT_EQ(FxCount("remove "), 1) << "its lasting effect goes";

  // A new buff of the group replaces the removed one.
  BaseBuff* next = player.AddBuff(kTimed);
  EXPECT_NE(next, nullptr);
  EXPECT_EQ(player.Buffs()->GetBuffByGroup("Timed"), next);
}

TEST_F(BuffGroupTest, PermanentBuffStaysUntilTheGroupIsCleared) {
  BaseBuff* buff = player.AddBuff(kTimedAgain);
  // 1000 frames are 30 s, six times the life of the timed buff in this group. Clear then acts
  // without waiting for a frame.
  battle.Step(1000);
  EXPECT_EQ(player.Buffs()->GetBuffByGroup("Timed"), buff);
  player.Buffs()->Clear();
  EXPECT_EQ(player.Buffs()->GetBuffByGroup("Timed"), nullptr);
  EXPECT_TRUE(player.Buffs()->Buffs().empty());
  EXPECT_EQ(bus.lines.back().rfind("BATTLE_PLAYER_REMOVE_BUFF 701 ", 0), 0u);
}

TEST_F(BuffGroupTest, EnemyBuffsSendNoBarMessages) {
  Role& enemy = battle.AddRole(2, Camp::enemy, {{P::Health_Point, 1000}});
  enemy.AddBuff(kTimed);
  // 200 frames are 6000 ms, which covers both the start and the end of the 5 s life, the two
  // moments that send messages for a player.
  battle.Step(200);
  EXPECT_TRUE(bus.lines.empty());
}

// The content checker names the classes the tables may use; the battle registries must
// offer exactly those, by simple class name.
TEST(BuffRegistryTest, EveryKindTheCheckerAllowsIsRegisteredByItsSimpleName) {
  std::set<std::string> registered;
  for (const std::string& name : marrowKite::battle::BuffRegistry::Names()) registered.insert(name);
  std::set<std::string> allowed;
  for (std::string_view name : DataChecker::KnownBuffClasses()) allowed.emplace(name);
  EXPECT_EQ(registered, allowed);
  // Pins the count as well, because two lists that lost the same name would still be equal.
  EXPECT_EQ(allowed.size(), 36u);
  for (const std::string& kind : allowed) {
    EXPECT_NE(marrowKite::battle::BuffRegistry::Create(kind), nullptr) << kind;
  }
  // The base class itself cannot be created, and names are matched with their case.
  EXPECT_EQ(marrowKite::battle::BuffRegistry::Create("BaseBuff"), nullptr);
  EXPECT_EQ(marrowKite::battle::BuffRegistry::Create("samuraibuff"), nullptr);

  // One direction only: a handler that SkillSystem knows and the checker does not would pass here.
  for (std::string_view handler : DataChecker::KnownSkillHandlers()) {
    EXPECT_TRUE(SkillSystem::IsHandlerName(handler)) << handler;
  }
  EXPECT_FALSE(SkillSystem::IsHandlerName("BuffHandler"));
}

}  // namespace
}  // namespace vornel
