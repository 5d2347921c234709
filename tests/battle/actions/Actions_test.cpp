/*
 * Checks the keys under which battle actions announce their phases and the order in which
 * observers hear them. One test compares key strings across several action classes. The other
 * registers two recording observers for a block action, submits it, and compares the journal both
 * of them write to. The action is taken from a pool and goes back to it, so the same object must
 * come out clean the next time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actions/AttackAction.h"
#include "battle/actions/BlockAction.h"
#include "battle/actions/DamageAction.h"
#include "battle/actions/DeadAction.h"
#include "battle/actions/PoiseDamageAction.h"
#include "battle/fixtures/BattleFixture.h"

namespace vornel {
namespace {

using fixtures::BattleFixture;
using namespace marrowKite::battle;

// The validate key is the bare class name; the other three add a suffix to it.
TEST(ActionsTest, EachClassHasItsFourPhaseKeys) {
  EXPECT_EQ(ActionHelper<AttackAction>::Validate(), "AttackAction");
  EXPECT_EQ(ActionHelper<AttackAction>::Pre(), "AttackAction.pre");
  EXPECT_EQ(ActionHelper<DamageAction>::Eff(), "DamageAction.eff");
  EXPECT_EQ(ActionHelper<DamageAction>::Laf(), "DamageAction.laf");
  EXPECT_EQ(ActionHelper<PoiseDamageAction>::Validate(), "PoiseDamageAction");
  EXPECT_EQ(ActionHelper<BlockAction>::Pre(), "BlockAction.pre");
  EXPECT_EQ(ActionHelper<DeadAction>::Laf(), "DeadAction.laf");
  const DeadAction dead;
  EXPECT_EQ(dead.EffKey(), "DeadAction.eff");
}

// Notes "<tag> <key-phase>" for each phase it observes, and may veto at validate.
struct Phases {
  void Validate(int, ObjectRef e) { Note("validate", e); }
  void Pre(int, ObjectRef e) { Note("pre", e); }
  void Eff(int, ObjectRef e) { Note("eff", e); }
  void Laf(int, ObjectRef e) { Note("laf", e); }
  // Returns void because a fatal gtest assertion needs that. The entry is written before the veto,
  // so the vetoing phase itself still appears in the journal.
  void Note(const char* phase, ObjectRef e) {
    auto* action = e.Get<BlockAction>();
    ASSERT_NE(action, nullptr);
    journal->push_back(tag + " " + phase);
    if (veto && std::string(phase) == "validate") action->verified = false;
  }
  std::string tag;
  // Not owned. Both observers share one journal, which makes their relative order visible.
  std::vector<std::string>* journal;
  bool veto = false;
};

TEST(ActionsTest, PhasesRunInOrderSenderObserversFirstAndAVetoStopsTheRest) {
  for (bool veto : {false, true}) {
    SCOPED_TRACE(veto ? "vetoed" : "passed");
    BattleFixture battle;
    std::vector<std::string> journal;
    Phases any{"any", &journal};
    Phases own{"own", &journal, veto};
    auto* d = battle.units->Dispatcher();
    using H = corvid::AI::NotificationHandler;
    for (Phases* p : {&any, &own}) {
      // The observer for any sender (-1) is registered first, yet the one for sender 7 is expected
      // first, so the order does not come from registration.
      const int sender = p == &own ? 7 : -1;
      d->AddObserver(H(p, &Phases::Validate), ActionHelper<BlockAction>::Validate(), sender);
      d->AddObserver(H(p, &Phases::Pre), ActionHelper<BlockAction>::Pre(), sender);
      d->AddObserver(H(p, &Phases::Eff), ActionHelper<BlockAction>::Eff(), sender);
      d->AddObserver(H(p, &Phases::Laf), ActionHelper<BlockAction>::Laf(), sender);
    }
    BlockAction* first = battle.skills->DequeueAction<BlockAction>();
    battle.skills->SubmitAction(7, first);
    const std::vector<std::string> passed = {"own validate", "any validate", "own pre", "any pre",
                                             "own eff",      "any eff",      "own laf", "any laf"};
    // The veto comes from the first observer, but the second still hears validate: a veto stops
    // later phases, not the current one.
    const std::vector<std::string> vetoed = {"own validate", "any validate"};
    EXPECT_EQ(journal, veto ? vetoed : passed);
    // Back in its pool: the next one is the same object, verified again.
    BlockAction* second = battle.skills->DequeueAction<BlockAction>();
    EXPECT_EQ(second, first);
    // After a veto the flag was false, so this shows that it is set again on reuse.
    EXPECT_TRUE(second->verified);
    battle.skills->EnqueueAction(second);
  }
}

}  // namespace
}  // namespace vornel
