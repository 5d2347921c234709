#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/actions/DamageAction.h"
#include "battle/actions/DeadAction.h"
#include "battle/actions/PoiseDamageAction.h"
#include "battle/fixtures/BattleFixture.h"
#include "battle/units/IRoleBrain.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"

namespace vornel {
namespace {

using fixtures::BattleFixture;
using marrowKite::battle::DeadAction;
using marrowKite::battle::PoiseDamageAction;
using P = PropertyTypes;

// Sees every telegram of its role first and notes it in a shared journal.
class JournalBrain : public IRoleBrain {
 public:
  explicit JournalBrain(std::vector<std::string>* journal) : m_journal(journal) {}
  void OnCreate(Role*) override {}
  bool HandleMessage(const corvid::AI::Telegram& telegram) override {
    if (telegram.msg == MsgDefine::MSG_ROLE_BREAK) m_journal->push_back("break");
    if (telegram.msg == MsgDefine::MSG_ROLE_DEAD) m_journal->push_back("dead telegram");
    return false;
  }
  void UpdateLogic(int) override {}
  void Reset() override {}
  void Start(Role*) override {}
  void Stop() override {}
  void OnModelDestroyed() override {}

 private:
  std::vector<std::string>* m_journal;
};

struct DeathWatch {
  void On(int sender, ObjectRef payload) {
    const auto* action = payload.Get<DeadAction>();
    journal->push_back("dead action " + std::to_string(action->sourceUID) + " from " +
                       std::to_string(sender));
  }
  std::vector<std::string>* journal;
};

// A role at full poise, with its maximum set to `maxPoise`.
Role& RoleWithMaxPoise(BattleFixture& battle, int maxPoise) {
  return battle.AddRole(1, Camp::player,
                        {{P::Health_Point, 500}, {P::Poise_Point, maxPoise - 1000}});
}

TEST(SpecialDataTest, PoiseRecoversAtFourPerCentOfItsMaximumPerSecondAtMostOnePointAFrame) {
  struct Case {
    int maxPoise;
    int frames;     // of 30 ms, with no recovery delay
    int recovered;  // points
  };
  const std::vector<Case> cases = {
      {24, 100, 0},    // 24 x 4 < 100: no recovery at all
      {25, 34, 1},     // 1 point a second: the first point after 1000 ms
      {100, 10, 1},    // 4 a second: every 250 ms
      {250, 10, 3},    // 10 a second: every 100 ms
      {1000, 10, 10},  // 40 a second would be every 25 ms: one point per frame instead
      {3000, 10, 10},  // interval 8: still one point per frame
      {25024, 10, 10},  // interval 1, the last before 0
      {25025, 10, 10},  // interval 0 still gives one point per frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("max poise " + std::to_string(c.maxPoise));
    BattleFixture battle;
    Role& role = RoleWithMaxPoise(battle, c.maxPoise);
    ASSERT_EQ(role.Properties().GetProperty(P::Poise_Point), c.maxPoise);
    // Down to 1 point (0 would break the role, and a broken role does not recover).
    role.Properties().SetDynamicProperty(P::Poise_Point, 1);
    role.Properties().UpdateLogic();
    battle.LogicFrames(c.frames);
    EXPECT_EQ(role.Properties().GetDynamicProperty(P::Poise_Point), 1 + c.recovered);
  }
}

TEST(SpecialDataTest, PoiseDamageHoldsRecoveryBackForTwoSeconds) {
  BattleFixture battle;
  Role& attacker = battle.AddRole(1, Camp::enemy, {{P::Health_Point, 500}});
  Role& role = RoleWithMaxPoise(battle, 1000);
  auto* poise = battle.skills->DequeueAction<PoiseDamageAction>();
  poise->sourceUID = attacker.UID;
  poise->targetUID = role.UID;
  poise->poiseDamage = 100;
  battle.skills->SubmitAction(attacker.UID, poise);
  EXPECT_EQ(role.Special().m_poiseRecoverTimer, 2000);

  battle.LogicFrames(67);  // 2010 ms: the delay runs out in this frame
  EXPECT_EQ(role.Properties().GetDynamicProperty(P::Poise_Point), 900);
  battle.LogicFrame();
  EXPECT_EQ(role.Properties().GetDynamicProperty(P::Poise_Point), 901);
}

TEST(SpecialDataTest, TheAccumulatorRunsWhilePoiseIsFullAndTheCommitClampsThePointAway) {
  BattleFixture battle;
  Role& role = RoleWithMaxPoise(battle, 250);
  battle.LogicFrames(5);
  EXPECT_EQ(role.Properties().GetDynamicProperty(P::Poise_Point), 250);
  EXPECT_EQ(role.Special().m_poiseRecoverCache, 150 - 100);  // one interval spent
}

TEST(SpecialDataTest, ABlowThatTakesTheLastPoiseAndHealthBreaksFirstThenKills) {
  BattleFixture battle;
  std::vector<std::string> journal;
  Role& role = battle.AddRole(1, Camp::enemy, {{P::Health_Point, 30}});
  role.SetupBrain(std::make_unique<JournalBrain>(&journal));
  DeathWatch death{&journal};
  battle.units->Dispatcher()->AddObserver(corvid::AI::NotificationHandler(&death, &DeathWatch::On),
                                          "DeadAction");

  // In the order a hit submits them: poise damage, then damage.
  Role& attacker = battle.AddRole(1, Camp::player, {{P::Health_Point, 30}});
  auto* poise = battle.skills->DequeueAction<PoiseDamageAction>();
  poise->sourceUID = attacker.UID;
  poise->targetUID = role.UID;
  poise->poiseDamage = 1000;
  battle.skills->SubmitAction(attacker.UID, poise);
  auto* damage = battle.skills->DequeueAction<marrowKite::battle::DamageAction>();
  damage->sourceUID = attacker.UID;
  damage->targetUID = role.UID;
  damage->damage = 30;
  damage->DamageType = marrowKite::battle::eDamageType::Real;
  battle.skills->SubmitAction(attacker.UID, damage);
  engine::LogCapture capture;
  battle.LogicFrame();

  const std::string uid = std::to_string(role.UID);
  EXPECT_EQ(journal, (std::vector<std::string>{"break", "dead action " + uid + " from " + uid,
                                               "dead telegram"}));
  EXPECT_TRUE(capture.Contains("目标死亡"));
  EXPECT_TRUE(capture.Contains("死亡系统处理"));
  battle.units->Dispatcher()->RemoveObserver(
      corvid::AI::NotificationHandler(&death, &DeathWatch::On), "DeadAction");
}

TEST(SpecialDataTest, HealthOrPoiseAboveZeroSendsNothing) {
  BattleFixture battle;
  std::vector<std::string> journal;
  Role& role = battle.AddRole(1, Camp::enemy, {{P::Health_Point, 30}});
  role.SetupBrain(std::make_unique<JournalBrain>(&journal));
  role.ResetPoiseRecover();
  role.Properties().ChangeDynamicProperty(P::Poise_Point, -999);
  role.Properties().ChangeDynamicProperty(P::Health_Point, -29);
  battle.LogicFrame();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(role.IsAlive);
}

TEST(SpecialDataTest, AnUnsubscribedRoleIsNeitherBrokenNorKilled) {
  BattleFixture battle;
  std::vector<std::string> journal;
  Role& role = battle.AddRole(1, Camp::enemy, {{P::Health_Point, 30}});
  role.SetupBrain(std::make_unique<JournalBrain>(&journal));
  role.Special().Unsubscribe();
  role.ResetPoiseRecover();
  role.Properties().ChangeDynamicProperty(P::Poise_Point, -1000);
  role.Properties().ChangeDynamicProperty(P::Health_Point, -30);
  battle.LogicFrame();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace vornel
