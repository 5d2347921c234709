/*
 * Exercises a state machine whose states are shared singletons and whose owner is passed to them
 * on each call. States log their calls to g_calls, and hooks on the entity start nested changes
 * from inside Exit or Enter. The tests pin the order of exits and enters, what is recorded as
 * previous, and how updates and messages pass between the global and current state. The last one
 * sends a broadcast through a dispatcher to two machines.
 */
#include "core/StateMachine.h"
#include "core/IUnitResolver.h"
#include "core/MessageDispatcher.h"
#include "core/MsgDefine.h"
#include "core/State.h"
#include "core/TypeName.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using corvid::AI::Telegram;
using corvid::statemachine::IState;
using corvid::statemachine::State;
using corvid::statemachine::StateMachine;

struct Entity;
std::vector<std::string> g_calls;

struct Entity {
  // The machine receives the entity's own address, which it passes on to the states.
  Entity() : fsm(this) {}
  StateMachine<Entity> fsm;
  // The hooks belong to the entity because the state objects are shared and outlive a single test.
  std::function<void(Entity&)> onIdleExit;  // hooks for nested changes
  std::function<void(Entity&)> onAttackEnter;
  int logicTime = 0;
};

// Logs under the name of S, the concrete state. OnMessage is not overridden, so Attack and Broken
// keep the base answer.
template <typename S>
class Logged : public State<Entity, S> {
 public:
  void Enter(Entity*) override { g_calls.push_back(Name() + ".Enter"); }
  void Exit(Entity*) override { g_calls.push_back(Name() + ".Exit"); }
  void ExecuteLogic(Entity* e, int dt) override {
    g_calls.push_back(Name() + ".Logic");
    // Adds up across states, so a tick of 30 that runs both a global and a current state gives 60.
    e->logicTime += dt;
  }
  std::string Name() const { return std::string(vornel::SimpleTypeName<S>()); }
};

class Idle : public Logged<Idle> {
 public:
  void Exit(Entity* e) override {
    // Logged before the hook, so whatever a nested change logs follows "Idle.Exit".
    Logged::Exit(e);
    if (e->onIdleExit) e->onIdleExit(*e);
  }
  bool OnMessage(Entity*, const Telegram& t) override {
    g_calls.push_back("Idle.OnMessage");
    // Accepts this one message and declines others, which lets a test steer a telegram on to the
    // global state.
    return t.msg == vornel::MsgDefine::MSG_SKILL_CHECK;
  }
};
class Attack : public Logged<Attack> {
 public:
  void Enter(Entity* e) override {
    Logged::Enter(e);
    if (e->onAttackEnter) e->onAttackEnter(*e);
  }
};
class Broken : public Logged<Broken> {};
class Global : public Logged<Global> {
 public:
  bool OnMessage(Entity*, const Telegram&) override {
    g_calls.push_back("Global.OnMessage");
    return true;
  }
};
class Silent : public State<Entity, Silent> {};  // base behaviour only

// Returns the interface pointer, so expectations compare addresses of the same type.
IState<Entity>* idle() {
  return &Idle::Instance();
}
IState<Entity>* attack() {
  return &Attack::Instance();
}
IState<Entity>* broken() {
  return &Broken::Instance();
}

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Entity e;
};

TEST_F(StateMachineTest, StartsWithNoStatesAndTheFirstChangeOnlyEnters) {
  EXPECT_EQ(e.fsm.CurrentState(), nullptr);
  EXPECT_EQ(e.fsm.GlobalState(), nullptr);
  EXPECT_EQ(e.fsm.PreviousState(), nullptr);
  e.fsm.ChangeState(idle());
  EXPECT_EQ(g_calls, std::vector<std::string>{"Idle.Enter"});
  EXPECT_EQ(e.fsm.CurrentState(), idle());
  EXPECT_EQ(e.fsm.PreviousState(), nullptr);
}

// A state is exited only if it is not already recorded as previous. Changing Attack to Attack
// exits it and makes it both current and previous, so the later change to Broken skips a second
// exit.
TEST_F(StateMachineTest, ChangesExitTheCurrentStateOnceAndEnterOnlyANewOne) {
  struct Step {
    IState<Entity>* to;
    std::vector<std::string> calls;
    IState<Entity>* current;
    IState<Entity>* previous;
  };
  const Step steps[] = {
      {idle(), {"Idle.Enter"}, idle(), nullptr},
      {attack(), {"Idle.Exit", "Attack.Enter"}, attack(), idle()},
      // To the current state: its exit only, recorded as previous; stays current.
      {attack(), {"Attack.Exit"}, attack(), attack()},
      // Away from it afterwards: no second exit, the new state is entered.
      {broken(), {"Broken.Enter"}, broken(), attack()},
      {idle(), {"Broken.Exit", "Idle.Enter"}, idle(), broken()},
      // To none: exit, and nothing entered.
      {nullptr, {"Idle.Exit"}, nullptr, idle()},
  };
  // All steps run on one machine and start from the state the step before left, so the order of
  // the rows matters.
  for (const Step& step : steps) {
    g_calls.clear();
    e.fsm.ChangeState(step.to);
    EXPECT_EQ(g_calls, step.calls);
    EXPECT_EQ(e.fsm.CurrentState(), step.current);
    EXPECT_EQ(e.fsm.PreviousState(), step.previous);
  }
}

// Reverting is itself a change: Attack is exited, Idle entered, and Attack recorded as the new
// previous state.
TEST_F(StateMachineTest, RevertGoesBackToThePreviousState) {
  e.fsm.ChangeState(idle());
  e.fsm.ChangeState(attack());
  g_calls.clear();
  e.fsm.RevertToPreiousState();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Attack.Exit", "Idle.Enter"}));
  EXPECT_EQ(e.fsm.CurrentState(), idle());
  EXPECT_EQ(e.fsm.PreviousState(), attack());
}

TEST_F(StateMachineTest, ANestedChangeInExitCompletesFirstAndTheOuterComparesAfterIt) {
  e.fsm.ChangeState(idle());
  // Idle's exit changes to Broken; the outer change to Broken then finds Broken current
  // and stops without entering it again.
  e.onIdleExit = [](Entity& x) {
    // Cleared first so that the hook acts for a single exit.
    x.onIdleExit = nullptr;
    x.fsm.ChangeState(broken());
  };
  g_calls.clear();
  e.fsm.ChangeState(broken());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Idle.Exit", "Broken.Enter"}));
  EXPECT_EQ(e.fsm.CurrentState(), broken());
  EXPECT_EQ(e.fsm.PreviousState(), idle());
}

// The previous state is recorded before Exit runs, so the nested change finds Idle already exited
// and just enters Broken. The outer change then compares Attack with Broken and enters Attack;
// Broken gets no exit, and Idle remains the previous state.
TEST_F(StateMachineTest, ANestedChangeInExitToAnotherStateIsFollowedByTheOuterEnter) {
  e.fsm.ChangeState(idle());
  e.onIdleExit = [](Entity& x) {
    x.onIdleExit = nullptr;
    x.fsm.ChangeState(broken());  // previous == current (idle): no exit; enters Broken
  };
  g_calls.clear();
  e.fsm.ChangeState(attack());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Idle.Exit", "Broken.Enter", "Attack.Enter"}));
  EXPECT_EQ(e.fsm.CurrentState(), attack());
  EXPECT_EQ(e.fsm.PreviousState(), idle());
}

// Attack is already current when its Enter runs, so the nested change exits it normally and enters
// Broken. The outer change does nothing after Enter that would undo this.
TEST_F(StateMachineTest, ANestedChangeInEnterWins) {
  e.onAttackEnter = [](Entity& x) {
    x.onAttackEnter = nullptr;
    x.fsm.ChangeState(broken());
  };
  e.fsm.ChangeState(idle());
  g_calls.clear();
  e.fsm.ChangeState(attack());
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"Idle.Exit", "Attack.Enter", "Attack.Exit", "Broken.Enter"}));
  EXPECT_EQ(e.fsm.CurrentState(), broken());
  EXPECT_EQ(e.fsm.PreviousState(), attack());
}

TEST_F(StateMachineTest, UpdateLogicRunsTheGlobalStateThenTheCurrentOne) {
  e.fsm.UpdateLogic(30);  // nothing set: nothing runs
  EXPECT_TRUE(g_calls.empty());
  e.fsm.SetGlobalState(&Global::Instance());
  e.fsm.ChangeState(attack());
  g_calls.clear();
  e.fsm.UpdateLogic(30);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Global.Logic", "Attack.Logic"}));
  // Both states add the same 30.
  EXPECT_EQ(e.logicTime, 60);
}

TEST_F(StateMachineTest, HandleMessageOffersTheCurrentStateFirstThenTheGlobalOne) {
  Telegram check{.sender = 1, .receiver = 1, .msg = vornel::MsgDefine::MSG_SKILL_CHECK};
  Telegram other{.sender = 1, .receiver = 1, .msg = vornel::MsgDefine::MSG_ROLE_DEAD};
  // Unlike UpdateLogic, which skips missing states, handling a message needs a current state.
  EXPECT_THROW(e.fsm.HandleMessage(check), std::logic_error);  // the current state must be set
  e.fsm.ChangeState(idle());
  g_calls.clear();
  EXPECT_TRUE(e.fsm.HandleMessage(check));
  EXPECT_EQ(g_calls, std::vector<std::string>{"Idle.OnMessage"});
  g_calls.clear();
  // Idle declines the message and nobody else is there to take it, so the result is false.
  EXPECT_FALSE(e.fsm.HandleMessage(other));  // no global state
  e.fsm.SetGlobalState(&Global::Instance());
  g_calls.clear();
  EXPECT_TRUE(e.fsm.HandleMessage(other));
  // Both are logged because Idle declined; the result is the global state's answer.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Idle.OnMessage", "Global.OnMessage"}));
}

// Two entities in the same state class point to one object, so a state must not keep data about a
// particular entity.
TEST_F(StateMachineTest, EachStateClassHasOneSharedInstanceWithDoNothingDefaults) {
  Entity other;
  e.fsm.ChangeState(&Silent::Instance());
  other.fsm.ChangeState(&Silent::Instance());
  EXPECT_EQ(e.fsm.CurrentState(), other.fsm.CurrentState());
  EXPECT_NE(static_cast<IState<Entity>*>(&Silent::Instance()), idle());
  Telegram t{};
  // The base OnMessage returns false, and without a global state that is the final answer.
  EXPECT_FALSE(e.fsm.HandleMessage(t));
  e.fsm.UpdateLogic(30);
  e.fsm.ChangeState(idle());
  EXPECT_EQ(e.logicTime, 0);
}

// A telegram to all units sent by a role reaches the role's own state machine too.
struct RoleLike : corvid::AI::ITelegramReceiver {
  Entity entity;
  // Passes the telegram to the machine, which throws if no current state has been set.
  bool HandleMessage(const Telegram& t) override { return entity.fsm.HandleMessage(t); }
};
struct TwoRoles : corvid::AI::IUnitResolver {
  using ITelegramReceiver = corvid::AI::ITelegramReceiver;
  RoleLike roles[2];
  ITelegramReceiver* GetReceiverByID(int uid) override {
    // Ids double as array positions; anything outside 0 and 1 has no receiver.
    return uid >= 0 && uid < 2 ? &roles[uid] : nullptr;
  }
  std::size_t ReceiverCount() const override { return 2; }
  // The index is not checked, so callers must stay below ReceiverCount().
  ITelegramReceiver* ReceiverAt(std::size_t i) override { return &roles[i]; }
};

TEST_F(StateMachineTest, ABroadcastBySomeRoleIsOfferedToItsOwnStatesToo) {
  TwoRoles world;
  corvid::AI::MessageDispatcher dispatcher(world);
  // Each machine needs a current state before the broadcast, or HandleMessage would throw.
  for (RoleLike& r : world.roles) r.entity.fsm.ChangeState(idle());
  g_calls.clear();
  dispatcher.DispatchMessage(0, corvid::AI::MessageDispatcher::RECEIVER_ALL,
                             vornel::MsgDefine::MSG_SKILL_CHECK);
  // One entry for each of the two roles, so the sender is not left out.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Idle.OnMessage", "Idle.OnMessage"}));
}

}  // namespace
