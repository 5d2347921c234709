/*
 * Checks coroutines that a behaviour starts and that are resumed frame by frame. A routine runs at
 * once up to its first co_await and goes on during later app.Step() calls; NextFrame, Seconds,
 * Until or another routine decide when. Progress is read from a trace of notes stamped with the
 * frame number, or from counters and flags passed in by pointer. The later tests cover how errors
 * travel outwards, and that stopping a routine or losing its host destroys the coroutine frame
 * with its locals.
 */
#include "engine/routines/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Time;
using engine::Until;
using Trace = std::vector<std::string>;

struct Host : engine::Behaviour {};

class RoutineTest : public engine::testing::SceneTest {
 public:
  // The base class constructor has already reset the scenes when this initializer runs, so the
  // host lands in the fresh world.
  Host& host = GameObject::Create("host")->AddComponent<Host>();
  Trace trace;
  // The frame each note was written in.
  void Note(const std::string& what) {
    trace.push_back(what + "@" + std::to_string(Time::FrameCount()));
  }
};

TEST_F(RoutineTest, NextFrameAdvancesOncePerFrame) {
  // This lambda captures, and a coroutine reaches captures through the closure object rather than
  // a copy. The closure therefore has to be a named local that outlives the routine; a temporary
  // would be gone at the first resume.
  auto body = [this]() -> Routine {
    Note("a");
    co_await NextFrame();
    Note("b");
    co_await NextFrame();
    Note("c");
  };
  const auto id = host.StartRoutine(body());
  EXPECT_EQ(trace, (Trace{"a@0"})) << "runs at once up to its first wait";
  ASSERT_TRUE(app.Step());
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(trace, (Trace{"a@0", "b@1", "c@2"}));
  EXPECT_FALSE(engine::RoutineScheduler::IsRunning(id));
  EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedInUpdateDoesNotAdvanceTwiceThatFrame) {
  struct Starter : engine::Behaviour {
    RoutineTest* test = nullptr;
    void Update() override {
      // Frame 1 is the first step, so the routine starts in the middle of a frame that may still
      // have routines to advance.
      if (Time::FrameCount() != 1) return;
      // No captures here: the closure dies with this statement, while parameters are copied into
      // the coroutine frame and stay valid across waits.
      StartRoutine([](RoutineTest* t) -> Routine {
        t->Note("first");
        co_await NextFrame();
        t->Note("second");
      }(test));
    }
  };
  GameObject::Create("s")->AddComponent<Starter>().test = this;
  ASSERT_TRUE(app.Step());
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(trace, (Trace{"first@1", "second@2"}));
}

TEST_F(RoutineTest, SecondsCountScaledTime) {
  struct Case {
    float wait;
    float timeScale;
    const char* expected;  // frame of the note after the wait (frames are 0.1 s)
  };
  const Case cases[] = {
      {0.0f, 1.0f, "done@1"},   // zero still waits a frame
      {0.25f, 1.0f, "done@3"},  // 0.3 >= 0.25
      {0.25f, 0.5f, "done@5"},  // half speed: 0.05 s per frame
  };
  for (const Case& c : cases) {
    // Each case needs its own world, since the expected frame numbers count from zero. The
    // fixture's host belongs to the old scene, so a new one is made below.
    engine::SceneManager::Reset();
    Time::Reset();
    Time::SetTimeScale(c.timeScale);
    trace.clear();
    auto& h = GameObject::Create("host")->AddComponent<Host>();
    h.StartRoutine([](RoutineTest* t, float wait) -> Routine {
      co_await Seconds(wait);
      t->Note("done");
    }(this, c.wait));
    // Eight frames are more than the slowest case needs (5 x 0.05 s = 0.25 s), so a note that came
    // twice would show up as well.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(app.Step());
    EXPECT_EQ(trace, (Trace{c.expected})) << "wait " << c.wait << " at scale " << c.timeScale;
  }
}

TEST_F(RoutineTest, UntilChecksFromTheNextFrame) {
  bool open = true;
  host.StartRoutine([](RoutineTest* t, bool* gate) -> Routine {
    co_await Until([gate] { return *gate; });
    t->Note("passed");
    *gate = false;
    co_await Until([gate] { return *gate; });
    t->Note("again");
  }(this, &open));
  EXPECT_TRUE(trace.empty()) << "a true condition still waits for the next frame";
  // Frame 1 passes the first gate and closes it; frames 2 and 3 find it closed. It is opened
  // before the fourth step, hence again@4.
  ASSERT_TRUE(app.Step());
  ASSERT_TRUE(app.Step());
  ASSERT_TRUE(app.Step());
  open = true;
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(trace, (Trace{"passed@1", "again@4"}));
}

Routine Inner(Trace* out) {
  out->push_back("inner start");
  co_await NextFrame();
  out->push_back("inner end");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
  Trace steps;
  host.StartRoutine([](Trace* out) -> Routine {
    out->push_back("outer start");
    co_await Inner(out);
    out->push_back("outer after inner");
    co_await Inner(out);
    out->push_back("outer end");
  }(&steps));
  EXPECT_EQ(steps, (Trace{"outer start", "inner start"}));
  ASSERT_TRUE(app.Step());
  // The outer one continues in the same step as the inner one ends.
  EXPECT_EQ(steps,
            (Trace{"outer start", "inner start", "inner end", "outer after inner", "inner start"}));
  // The second Inner ends in this step, and the outer routine runs to its end right behind it.
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(steps.back(), "outer end");
}

Routine Failing() {
  // The wait comes first so that the throw happens on a resume inside a frame, not within the call
  // that starts the routine.
  co_await NextFrame();
  throw std::runtime_error("no wave");
}

TEST_F(RoutineTest, AnErrorInANestedRoutineReachesTheAwaitingOne) {
  std::string caught;
  host.StartRoutine([](std::string* out) -> Routine {
    try {
      co_await Failing();
    } catch (const std::runtime_error& e) {
      *out = e.what();
    }
  }(&caught));
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(caught, "no wave");
}

TEST_F(RoutineTest, AnUncaughtErrorFailsTheFrameNamingTheHost) {
  host.StartRoutine(Failing());
  EXPECT_EQ(app.RunFrames(3), 1);
  EXPECT_EQ(app.FailureMessage(), "frame 1, object \"host\" (routine): no wave");
}

// Notes its own destruction, to show a stopped routine's frame is freed.
struct Guard {
  bool* freed;
  ~Guard() { *freed = true; }
};

TEST_F(RoutineTest, StoppingEndsWithoutResuming) {
  bool freed = false;
  int steps = 0;
  auto body = [](bool* f, int* n) -> Routine {
    // A local of the coroutine lives in its frame, so its destructor runs even when the routine is
    // dropped while suspended in the endless loop.
    Guard guard{f};
    for (;;) {
      ++*n;
      co_await NextFrame();
    }
  };
  const auto id = host.StartRoutine(body(&freed, &steps));
  ASSERT_TRUE(app.Step());
  GameObject::Create("other")->AddComponent<Host>().StopRoutine(id);
  EXPECT_FALSE(freed) << "another behaviour cannot stop this one's routine";
  host.StopRoutine(id);
  EXPECT_TRUE(freed);
  ASSERT_TRUE(app.Step());
  // One count from the start and one from the first step; the step after the stop adds none.
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
  int steps = 0;
  host.StartRoutine([](Host* h, int* n) -> Routine {
    for (;;) {
      ++*n;
      // The stop comes from inside the running body, which still goes on to its next co_await.
      // After that it is not resumed, so the count stays at 2.
      if (*n == 2) h->StopAllRoutines();
      co_await NextFrame();
    }
  }(&host, &steps));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(app.Step());
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirHost) {
  struct Case {
    const char* how;
    std::function<void(GameObject&)> end;
  };
  const Case cases[] = {
      {"destroyed", [](GameObject& o) { engine::Object::Destroy(&o); }},
      {"deactivated", [](GameObject& o) { o.SetActive(false); }},
      {"parent deactivated", [](GameObject& o) { o.Parent()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    bool freed = false;
    int steps = 0;
    GameObject* parent = GameObject::Create("parent");
    GameObject* o = GameObject::Create("o", parent);
    auto& h = o->AddComponent<Host>();
    h.StartRoutine([](bool* f, int* n) -> Routine {
      Guard guard{f};
      for (;;) {
        ++*n;
        co_await NextFrame();
      }
    }(&freed, &steps));
    ASSERT_TRUE(app.Step());
    c.end(*o);
    ASSERT_TRUE(app.Step());
    ASSERT_TRUE(app.Step());
    EXPECT_TRUE(freed) << c.how;
    // One count at the start, one in the first step, and at most one more, because a destroyed
    // object stays until the end of its frame.
    EXPECT_LE(steps, 3) << c.how;
    EXPECT_EQ(engine::RoutineScheduler::Count(), 0u) << c.how;
    // After the destroyed case h refers to a freed component and must not be touched; the other
    // two cases leave it alive but inactive.
    if (c.how != std::string("destroyed")) {
      EXPECT_EQ(h.StartRoutine(Failing()), engine::RoutineId{}) << "inactive hosts start nothing";
    }
  }
}

}  // namespace
