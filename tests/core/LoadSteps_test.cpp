/*
 * Checks load sequences written as coroutines and the stepper that runs them one action at a time.
 * Inner, Outer and Throws log a line for each stretch of their bodies, and the tests compare that
 * log with what each Advance or Step reports. A nested sequence is handed out by the one that
 * yields it; the tests either take it and drive it by hand or leave the nesting to the stepper.
 * The log is shared and cleared by the fixture.
 */
#include "core/LoadSteps.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vornel::LoadStepper;
using vornel::LoadSteps;
using Action = LoadStepper::Action;

std::vector<std::string> g_log;

struct Seconds {
  float value;
};

// Yields once per step and then needs one more advance to log its end, so Inner(2) takes three
// advances.
LoadSteps Inner(int steps) {
  for (int i = 0; i < steps; ++i) {
    g_log.push_back("inner " + std::to_string(i));
    co_yield nullptr;
  }
  g_log.push_back("inner end");
}

LoadSteps Outer() {
  g_log.push_back("outer begin");
  co_yield nullptr;
  // Hands over a sequence that has not begun; Outer resumes only on its own next advance.
  co_yield Inner(2);
  g_log.push_back("outer after inner");
  co_yield Seconds{1.0f};  // a timing object is one step like nothing
  g_log.push_back("outer end");
}

// The first advance succeeds and the exception comes out of the second, so tests can tell
// creation, first step and failure apart.
LoadSteps Throws() {
  g_log.push_back("throws begin");
  co_yield nullptr;
  throw std::runtime_error("asset missing");
}

class LoadStepsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
};

TEST_F(LoadStepsTest, NothingRunsBeforeTheFirstAdvance) {
  LoadSteps steps = Outer();
  EXPECT_TRUE(g_log.empty());
  // A sequence that has not started is not done, so a loop on Done enters its body.
  EXPECT_FALSE(steps.Done());
  EXPECT_EQ(steps.Advance(), LoadSteps::Step::Yielded);
  EXPECT_EQ(g_log, std::vector<std::string>{"outer begin"});
}

TEST_F(LoadStepsTest, AdvanceReportsYieldsNestedSequencesAndTheEnd) {
  LoadSteps steps = Outer();
  EXPECT_EQ(steps.Advance(), LoadSteps::Step::Yielded);
  ASSERT_EQ(steps.Advance(), LoadSteps::Step::Nested);
  // Takes ownership of the yielded sequence. Nothing runs it by itself: without the three advances
  // below, the outer one would continue with the inner log lines missing.
  LoadSteps nested = steps.TakeNested();
  EXPECT_FALSE(nested.IsEmpty());
  EXPECT_EQ(g_log.size(), 1u);  // the nested body has not started
  EXPECT_EQ(nested.Advance(), LoadSteps::Step::Yielded);
  EXPECT_EQ(nested.Advance(), LoadSteps::Step::Yielded);
  EXPECT_EQ(nested.Advance(), LoadSteps::Step::Finished);
  EXPECT_TRUE(nested.Done());
  EXPECT_EQ(steps.Advance(), LoadSteps::Step::Yielded);  // the timing object
  EXPECT_EQ(steps.Advance(), LoadSteps::Step::Finished);
  EXPECT_EQ(steps.Advance(), LoadSteps::Step::Finished);  // stays finished
  EXPECT_EQ(g_log, (std::vector<std::string>{"outer begin", "inner 0", "inner 1", "inner end",
                                             "outer after inner", "outer end"}));
}

// Every step, push and pop costs one rendered frame.
TEST_F(LoadStepsTest, StepperDoesOneStepPushOrPopPerCall) {
  LoadStepper stepper;
  EXPECT_FALSE(stepper.Busy());
  // Stepping with nothing to do is allowed and reports Idle.
  EXPECT_EQ(stepper.Step(), Action::Idle);
  stepper.Start(Outer());
  EXPECT_TRUE(stepper.Busy());
  const std::vector<Action> expected = {
      Action::Advanced,  // outer begin
      Action::Pushed,    // Inner(2) becomes current, not yet advanced
      Action::Advanced,  // inner 0
      Action::Advanced,  // inner 1
      Action::Finished,  // inner end
      Action::Popped,    // outer is current again
      Action::Advanced,  // outer after inner, yields the timing object
      Action::Finished,  // outer end
  };
  std::vector<Action> actions;
  while (stepper.Busy()) {
    actions.push_back(stepper.Step());
    if (actions.back() == Action::Pushed) {
      // Depth counts the waiting outer sequences and not the current one: with Outer suspended
      // under Inner(2) it is 1.
      EXPECT_EQ(stepper.Depth(), 1u);
    }
  }
  EXPECT_EQ(actions, expected);
  EXPECT_EQ(g_log.back(), "outer end");
}

TEST_F(LoadStepsTest, AnEmptyNestedSequenceCostsAPushAFinishAndAPop) {
  auto outer = []() -> LoadSteps {
    // A default-constructed sequence has no body, yet it passes through the same push, finish and
    // pop as a real one.
    co_yield LoadSteps();
    g_log.push_back("after empty");
  };
  LoadStepper stepper;
  stepper.Start(outer());
  std::vector<Action> actions;
  while (stepper.Busy()) actions.push_back(stepper.Step());
  EXPECT_EQ(actions, (std::vector<Action>{Action::Pushed, Action::Finished, Action::Popped,
                                          Action::Finished}));
  EXPECT_EQ(g_log, std::vector<std::string>{"after empty"});
}

TEST_F(LoadStepsTest, ExceptionsPropagateFromTheAdvanceThatRanThem) {
  LoadSteps steps = Throws();
  EXPECT_EQ(steps.Advance(), LoadSteps::Step::Yielded);
  EXPECT_THROW(steps.Advance(), std::runtime_error);
  // An exception ends the sequence just as running off its end does.
  EXPECT_TRUE(steps.Done());

  auto outer = []() -> LoadSteps { co_yield Throws(); };
  LoadStepper stepper;
  stepper.Start(outer());
  // The push only makes Throws current. The next step runs it to its yield, and the third one
  // throws, out of a nested level.
  EXPECT_EQ(stepper.Step(), Action::Pushed);
  EXPECT_EQ(stepper.Step(), Action::Advanced);
  EXPECT_THROW(stepper.Step(), std::runtime_error);
  EXPECT_FALSE(stepper.Busy());  // everything suspended was dropped
}

TEST_F(LoadStepsTest, RunToEndCountsEveryAdvanceOfEveryLevel) {
  // Outer: 3 advances (yield, yield nested, yield timing) + 1 finishing; Inner: 2 + 1.
  EXPECT_EQ(LoadSteps::RunToEnd(Outer()), 7u);
  // Even an empty sequence costs the one advance that reports its end.
  EXPECT_EQ(LoadSteps::RunToEnd(LoadSteps()), 1u);
}

TEST_F(LoadStepsTest, DroppingAnUnfinishedSequenceRunsItsLocalsDestructors) {
  struct Guard {
    ~Guard() { g_log.push_back("guard gone"); }
  };
  // Inner(5) is created and yielded but never advanced, so dropping everything must log the guard
  // alone, with no "inner" line.
  auto body = []() -> LoadSteps {
    Guard guard;
    co_yield Inner(5);
    co_yield nullptr;
  };
  {
    LoadSteps steps = body();
    EXPECT_EQ(steps.Advance(), LoadSteps::Step::Nested);  // nested yielded but never taken
  }
  EXPECT_EQ(g_log, std::vector<std::string>{"guard gone"});
}

TEST_F(LoadStepsTest, StartingWhileBusyIsAProgrammingError) {
  LoadStepper stepper;
  // The stepper has not been stepped yet, but it counts as busy from Start on.
  stepper.Start(Inner(1));
  EXPECT_THROW(stepper.Start(Inner(1)), std::logic_error);
}

}  // namespace
