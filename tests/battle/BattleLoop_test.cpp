#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/BaseBattleLogic.h"
#include "battle/BattleControllor.h"
#include "battle/EndlessBattleLogic.h"
#include "battle/RandomSystem.h"
#include "battle/WorldSystem.h"
#include "battle/actions/AttackSystem.h"
#include "battle/input/InputSystem.h"
#include "battle/skills/SkillSystem.h"
#include "battle/units/UnitSystem.h"
#include "campaign/DramaSystem.h"
#include "campaign/MapSystem.h"
#include "core/Aspect.h"
#include "core/Container.h"
#include "core/IStart.h"
#include "core/IUpdate.h"
#include "core/IUpdateLogic.h"
#include "data/config/ConfigManager.h"
#include "engine/app/App.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Time.h"
#include "math/LogicGameObject.h"
#include "presentation/EffectSystem.h"

namespace vornel {
namespace {

using corvid::common::container::Aspect;
using corvid::common::container::Container;
using corvid::common::structures::ILoader;
using corvid::common::structures::IStart;
using corvid::common::structures::IUpdate;
using corvid::common::structures::IUpdateLogic;
using Journal = std::vector<std::string>;

// An aspect in both frame lists, noting every call.
class Ticker : public Aspect, public IUpdateLogic, public IUpdate {
 public:
  Ticker(std::string name, int order, Journal* journal)
      : m_name(std::move(name)), m_order(order), m_journal(journal) {}
  void OnUpdateLogic(int deltaTime) override {
    m_journal->push_back(m_name + ".logic(" + std::to_string(deltaTime) + ")");
  }
  void OnLateUpdateLogic() override { m_journal->push_back(m_name + ".late"); }
  int LogicOrder() const override { return m_order; }
  void OnUpdate(float) override { m_journal->push_back(m_name + ".update"); }

 private:
  std::string m_name;
  int m_order;
  Journal* m_journal;
};

class Starter : public Aspect, public IStart {
 public:
  Starter(std::string name, Journal* journal) : m_name(std::move(name)), m_journal(journal) {}
  void OnStart() override { m_journal->push_back(m_name + ".start"); }

 private:
  std::string m_name;
  Journal* m_journal;
};

// A loader whose sequence comes from a factory.
class Loader : public Aspect, public ILoader {
 public:
  Loader(int order, std::function<LoadSteps()> steps) : m_order(order), m_steps(std::move(steps)) {}
  LoadSteps OnLoad() override { return m_steps(); }
  int LoadOrder() const override { return m_order; }

 private:
  int m_order;
  std::function<LoadSteps()> m_steps;
};

// Journal lines carry the number of the Operate call they happened in.
struct LoadLog {
  int call = 0;
  Journal lines;
  void Note(const std::string& what) { lines.push_back(what + "@" + std::to_string(call)); }
};

LoadSteps Inner(LoadLog* log) {
  log->Note("inner.1");
  co_yield nullptr;
  log->Note("inner.end");
}

LoadSteps Outer(LoadLog* log) {
  log->Note("outer.begin");
  co_yield Inner(log);
  log->Note("outer.resumed");
  co_yield nullptr;
  log->Note("outer.end");
}

LoadSteps Timed(std::string name, LoadLog* log) {
  log->Note(name + ".1");
  co_yield engine::Seconds(5.0f);  // not honoured: one call like any step
  log->Note(name + ".2");
}

LoadSteps Instant(std::string name, LoadLog* log) {
  log->Note(name);
  co_return;
}

// One headless world with a battle controller over an empty container.
struct LoopWorld {
  LoopWorld() {
    engine::SceneManager::Reset();
    engine::Time::Reset();
    object = engine::GameObject::Create(std::string(BattleControllor::ObjectName));
    controllor = &object->AddComponent<BattleControllor>();
    controllor->SetBattle(&battle);
  }
  ~LoopWorld() {
    engine::RoutineScheduler::Reset();
    engine::SceneManager::Reset();
    engine::Lifecycle::Reset();
    engine::Time::Reset();
  }

  // Builds the lists and runs the (loader-less) load to its end.
  void StartRunning() {
    controllor->OnStart();
    auto load = controllor->CreateLoadOperation();
    for (int i = 0; i < 100 && !load->isDone; ++i) load->Operate();
    ASSERT_TRUE(controllor->IsStarted());
  }

  struct Frame {
    int logicFrames;
    float interpolation;
  };
  std::vector<Frame> StepFrames(const std::vector<float>& seconds) {
    std::vector<Frame> frames;
    for (float s : seconds) {
      EXPECT_TRUE(app.Step(s));
      frames.push_back({controllor->LogicFrameCount(), controllor->RenderUpdateInterpolation()});
    }
    return frames;
  }

  engine::App app;
  Container battle;
  engine::GameObject* object = nullptr;
  BattleControllor* controllor = nullptr;
};

class BattleLoopTest : public ::testing::Test {
 protected:
  BattleLoopTest() : world(std::make_unique<LoopWorld>()) {}

  std::unique_ptr<LoopWorld> world;
  Container& battle = world->battle;
  BattleControllor*& controllor = world->controllor;
  engine::App& app = world->app;
  Journal journal;

  void StartRunning() { world->StartRunning(); }
  std::vector<LoopWorld::Frame> StepFrames(const std::vector<float>& seconds) {
    return world->StepFrames(seconds);
  }
};

TEST_F(BattleLoopTest, ListsAreSortedStablyByOrder) {
  // Added in this order; equal orders must keep it.
  battle.AddAspect(std::make_unique<Ticker>("late10", 10, &journal), "a");
  battle.AddAspect(std::make_unique<Ticker>("first3", 3, &journal), "b");
  battle.AddAspect(std::make_unique<Loader>(2, [] { return LoadSteps(); }), "c");
  battle.AddAspect(std::make_unique<Ticker>("second3", 3, &journal), "d");
  battle.AddAspect(std::make_unique<Loader>(1, [] { return LoadSteps(); }), "e");
  battle.AddAspect(std::make_unique<Loader>(2, [] { return LoadSteps(); }), "f");
  battle.AddAspect(std::make_unique<Ticker>("early1", 1, &journal), "g");
  controllor->OnStart();

  const std::vector<IUpdateLogic*> logic = {
      battle.GetAspect<Ticker>("g"), battle.GetAspect<Ticker>("b"), battle.GetAspect<Ticker>("d"),
      battle.GetAspect<Ticker>("a")};
  EXPECT_EQ(controllor->UpdateLogicSystems(), logic);
  const std::vector<IUpdate*> update = {
      battle.GetAspect<Ticker>("a"), battle.GetAspect<Ticker>("b"), battle.GetAspect<Ticker>("d"),
      battle.GetAspect<Ticker>("g")};
  EXPECT_EQ(controllor->UpdateSystems(), update);  // container order, unsorted
  const std::vector<ILoader*> loaders = {
      battle.GetAspect<Loader>("e"), battle.GetAspect<Loader>("c"), battle.GetAspect<Loader>("f")};
  EXPECT_EQ(controllor->LoaderSystems(), loaders);
}

TEST_F(BattleLoopTest, ManyTiedLoadersKeepContainerOrder) {
  // Long enough that an unstable sort would reorder the ties.
  std::vector<ILoader*> ones, twos;
  for (int i = 0; i < 40; ++i) {
    const int order = (i * 7) % 3 == 0 ? 1 : 2;
    auto* loader = battle.AddAspect(std::make_unique<Loader>(order, [] { return LoadSteps(); }),
                                    "loader" + std::to_string(i));
    (order == 1 ? ones : twos).push_back(loader);
  }
  controllor->OnStart();
  ones.insert(ones.end(), twos.begin(), twos.end());
  EXPECT_EQ(controllor->LoaderSystems(), ones);
}

TEST_F(BattleLoopTest, RealBattleSystemsFallIntoTheirOrders) {
  ConfigManager::SetTextSource([](const std::string&) { return std::optional<std::string>(""); });
  struct Restore {
    ~Restore() {
      ConfigManager::SetTextSource({});
      ConfigManager::ResetInstance();
    }
  } restore;
  auto logic = std::make_unique<EndlessBattleLogic>(0, std::vector<const WaveCfg*>{});
  BaseBattleLogic* raw = logic.get();
  raw->SetupSystems(battle, std::move(logic));
  controllor->OnStart();
  ASSERT_EQ(battle.Count(), 16u);
  EXPECT_EQ(battle.GetAspect<BaseBattleLogic>(), raw);

  // Input first: touches are applied at the start of the logic frame they belong to.
  const std::vector<IUpdateLogic*> logicOrder = {battle.GetAspect<InputSystem>(),
                                                 battle.GetAspect<UnitSystem>(),
                                                 battle.GetAspect<EffectSystem>()};
  EXPECT_EQ(controllor->UpdateLogicSystems(), logicOrder);
  const std::vector<IUpdate*> frameOrder = {
      raw, battle.GetAspect<InputSystem>(), battle.GetAspect<EffectSystem>(),
      battle.GetAspect<UnitSystem>(), battle.GetAspect<SkillSystem>()};
  EXPECT_EQ(controllor->UpdateSystems(), frameOrder);
  const std::vector<ILoader*> loadOrder = {
      raw, battle.GetAspect<WorldSystem>(), battle.GetAspect<AttackSystem>(),
      battle.GetAspect<MapSystem>(), battle.GetAspect<DramaSystem>()};
  EXPECT_EQ(controllor->LoaderSystems(), loadOrder);
}

TEST_F(BattleLoopTest, LoadCostsOneCallPerStepPushPopAndSwitch) {
  LoadLog log;
  battle.AddAspect(std::make_unique<Loader>(2, [&] { return Timed("tiedFirst", &log); }), "a");
  battle.AddAspect(std::make_unique<Loader>(1, [&] { return Outer(&log); }), "b");
  battle.AddAspect(std::make_unique<Loader>(2, [&] { return Instant("tiedSecond", &log); }), "c");
  battle.AddAspect(std::make_unique<Starter>("s1", &journal), "s1");
  battle.AddAspect(std::make_unique<Starter>("s2", &journal), "s2");
  controllor->OnStart();

  auto load = controllor->CreateLoadOperation();
  std::vector<float> progress;
  while (!load->isDone && log.call < 100) {
    ++log.call;
    load->Operate();
    progress.push_back(load->progress);
    if (!load->isDone) {
      EXPECT_TRUE(journal.empty()) << "started before loading ended";
    }
  }
  // 1 switch to b, 2 b runs up to its nested yield (push), 3-4 the nested sequence, 5 pop,
  // 6-7 b to its end, 8 switch to a, 9-10 a (the timing object costs one call like any step),
  // 11 switch to c, 12 c, 13 start.
  EXPECT_EQ(log.lines,
            (Journal{"outer.begin@2", "inner.1@3", "inner.end@4", "outer.resumed@6", "outer.end@7",
                     "tiedFirst.1@9", "tiedFirst.2@10", "tiedSecond@12"}));
  EXPECT_EQ(log.call, 13);
  EXPECT_EQ(journal, (Journal{"s1.start", "s2.start"}));
  EXPECT_TRUE(controllor->IsStarted());
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  // While a loader is being advanced the bar shows how many loaders have been begun.
  EXPECT_FLOAT_EQ(progress[1], 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(progress[8], 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(progress[11], 1.0f);
  load->Operate();  // done stays done: nothing is started twice
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(BattleLoopTest, NothingTicksWhileLoadingAndTheFirstRunningFrameRunsALogicFrame) {
  LoadLog log;
  battle.AddAspect(std::make_unique<Ticker>("unit", 3, &journal), "unit");
  battle.AddAspect(std::make_unique<Ticker>("effect", 10, &journal), "effect");
  battle.AddAspect(std::make_unique<Loader>(1, [&] { return Inner(&log); }), "loader");
  controllor->OnStart();
  auto load = controllor->CreateLoadOperation();
  // As the scene loader does it: one Operate per rendered frame, after the frame's updates.
  for (int frame = 0; frame < 20 && !load->isDone; ++frame) {
    ASSERT_TRUE(app.Step(0.1f));
    load->Operate();
  }
  ASSERT_TRUE(load->isDone);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(controllor->LogicFrameCount(), 0);

  StepFrames({0.016f});
  EXPECT_EQ(controllor->LogicFrameCount(), 1);
  // Both logic passes in logic order, then the rendered-frame systems in container order.
  EXPECT_EQ(journal, (Journal{"unit.logic(30)", "effect.logic(30)", "unit.late", "effect.late",
                              "unit.update", "effect.update"}));
}

TEST_F(BattleLoopTest, SixteenMillisecondFramesRunLogicAboutEverySecondFrame) {
  StartRunning();
  const auto frames = StepFrames(std::vector<float>(9, 0.016f));
  const std::vector<LoopWorld::Frame> expected = {{1, 0.5333f}, {2, 0.0667f}, {2, 0.6f},
                                                  {3, 0.1333f}, {3, 0.6667f}, {4, 0.2f},
                                                  {4, 0.7333f}, {5, 0.2667f}, {5, 0.8f}};
  ASSERT_EQ(frames.size(), expected.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].logicFrames, expected[i].logicFrames);
    EXPECT_NEAR(frames[i].interpolation, expected[i].interpolation, 1e-3f);
    // Between logic frames the drawing moves on.
    if (i > 0 && frames[i].logicFrames == frames[i - 1].logicFrames) {
      EXPECT_GT(frames[i].interpolation, frames[i - 1].interpolation);
    }
  }
}

TEST_F(BattleLoopTest, LongFrameCatchesUpOneLogicFramePerRenderedFrame) {
  StartRunning();
  std::vector<float> seconds = {0.1f};
  seconds.resize(9, 0.016f);
  const auto frames = StepFrames(seconds);
  // 100 ms puts the rendered time three logic frames ahead: every frame runs exactly one logic
  // frame, and the drawing waits at 1, until the due time passes the rendered time (frame 7).
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].logicFrames, i + 1);
    if (i < 6) {
      EXPECT_FLOAT_EQ(frames[i].interpolation, 1.0f);
    }
  }
  EXPECT_NEAR(frames[6].interpolation, 0.5333f, 1e-3f);
  EXPECT_NEAR(frames[7].interpolation, 0.0667f, 1e-3f);
  EXPECT_EQ(frames[8].logicFrames, 8);  // back to the normal rhythm
}

TEST_F(BattleLoopTest, PauseAccumulatesNothingAndResumesWithoutABurst) {
  StartRunning();
  const auto reference = StepFrames(std::vector<float>(6, 0.016f));
  const float referenceTime = controllor->TimeSinceStart();

  // The same run in a fresh world, paused for a second of long frames after three frames.
  world.reset();
  LoopWorld fresh;
  fresh.StartRunning();
  auto paused = fresh.StepFrames({0.016f, 0.016f, 0.016f});
  fresh.controllor->Pause = true;
  const float timeAtPause = fresh.controllor->TimeSinceStart();
  const auto during = fresh.StepFrames(std::vector<float>(10, 0.1f));
  EXPECT_EQ(during.back().logicFrames, paused.back().logicFrames);
  EXPECT_FLOAT_EQ(fresh.controllor->TimeSinceStart(), timeAtPause);
  fresh.controllor->Pause = false;
  const auto after = fresh.StepFrames({0.016f, 0.016f, 0.016f});
  paused.insert(paused.end(), after.begin(), after.end());

  ASSERT_EQ(paused.size(), reference.size());
  for (std::size_t i = 0; i < paused.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(paused[i].logicFrames, reference[i].logicFrames);
    EXPECT_FLOAT_EQ(paused[i].interpolation, reference[i].interpolation);
  }
  EXPECT_FLOAT_EQ(fresh.controllor->TimeSinceStart(), referenceTime);
}

// Writes a role's logic position in one logic frame, as a unit system would.
class Mover : public Aspect, public IUpdateLogic {
 public:
  Mover(const BattleControllor* clock, LogicGameObject* role) : m_clock(clock), m_role(role) {}
  void OnUpdateLogic(int) override {
    if (m_clock->LogicFrameCount() == 2) m_role->transform().position(VInt3(3000, 0, 0));
  }
  void OnLateUpdateLogic() override {}
  int LogicOrder() const override { return 3; }

 private:
  const BattleControllor* m_clock;
  LogicGameObject* m_role;
};

// Moves the drawn role once per rendered frame, as a role's own update does.
class Drawer : public Aspect, public IUpdate {
 public:
  explicit Drawer(LogicGameObject* role) : m_role(role) {}
  void OnUpdate(float) override { m_role->transform().Update(); }

 private:
  LogicGameObject* m_role;
};

TEST_F(BattleLoopTest, LogicTransformInterpolatesOnTheControllersClock) {
  engine::GameObject* roleObject = engine::GameObject::Create("role");
  auto& role = roleObject->AddComponent<LogicGameObject>(controllor);
  battle.AddAspect(std::make_unique<Mover>(controllor, &role), "mover");
  battle.AddAspect(std::make_unique<Drawer>(&role), "drawer");
  StartRunning();

  std::vector<float> drawnX;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(app.Step(0.016f));
    drawnX.push_back(roleObject->GetTransform().Position().x);
  }
  // Frame 2 runs logic frame 2 (the write) at 1/15 of the way, frame 3 is 0.6 of the way
  // without a logic frame, frame 4 runs logic frame 3 and snaps, then it stays.
  const std::vector<float> expected = {0.0f, 0.2f, 1.8f, 3.0f, 3.0f};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(drawnX[i], expected[i], 2e-3f);
  }
}

}  // namespace
}  // namespace vornel
