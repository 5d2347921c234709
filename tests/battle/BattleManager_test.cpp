/*
 * Takes battles through their whole life in BattleManager, over small made-up tables and four
 * empty scenes: start, load, tick, pause, end, exit and resume. StartBattle builds the controller
 * and the systems at once, while the map scene and the battle's load run over later App steps, so
 * tests step until LoadManager is idle before they expect started systems. The managers are
 * singletons that outlive a test, so the fixture sets them up in its constructor and resets them
 * in its destructor. Recorder aspects added to a battle's container note their start and destroy
 * calls in a journal that the tests compare.
 */
#include "battle/BattleManager.h"
#include "battle/input/RumbleSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BaseBattleLogic.h"
#include "battle/BattleControllor.h"
#include "battle/EndlessBattleLogic.h"
#include "battle/WorldSystem.h"
#include "battle/actions/AttackSystem.h"
#include "battle/actions/BlockSystem.h"
#include "battle/actions/DamageSystem.h"
#include "battle/actions/DeadSystem.h"
#include "battle/units/UnitSystem.h"
#include "campaign/DramaSystem.h"
#include "campaign/LevelEventSystem.h"
#include "campaign/MapSystem.h"
#include "core/Aspect.h"
#include "core/IDestroy.h"
#include "core/IStart.h"
#include "data/assets/LoadManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/save/ChapterCacheData.h"
#include "data/save/GameDataManager.h"
#include "engine/Log.h"
#include "engine/app/App.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ISceneSource.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/TempDataDir.h"
#include "engine/services/Time.h"
#include "presentation/EffectSystem.h"
#include "presentation/PoolSystem.h"
#include "ui/core/UIManager.h"

namespace vornel {
namespace {

using corvid::common::container::Aspect;
using corvid::common::structures::IDestroy;
using corvid::common::structures::IStart;
using Journal = std::vector<std::string>;

// Empty scenes by index: 0 boot, 1 loading, 2 lobby, 3 a chapter map.
class Scenes : public engine::ISceneSource {
 public:
  int SceneCount() const override { return 4; }
  // `index` must be below SceneCount(), since it goes straight into the table.
  std::string SceneName(int index) const override {
    static const char* const names[] = {"Boot", "Loading", "Lobby", "Map"};
    return names[index];
  }
  void Build(int index, engine::Scene& scene) override { scene.CreateRoot(SceneName(index)); }
};

// An empty behaviour that gives LoadManager a component to be initialised with.
class Host : public engine::Behaviour {};

// Notes when the battle starts and destroys it. Two of them under different names show the order
// of a walk.
class Recorder : public Aspect, public IStart, public IDestroy {
 public:
  Recorder(std::string name, Journal* journal) : m_name(std::move(name)), m_journal(journal) {}
  void OnStart() override { m_journal->push_back(m_name + ".start"); }
  void OnDestroy() override { m_journal->push_back(m_name + ".destroy"); }

 private:
  std::string m_name;
  // Not owned. The fixture resets BattleManager in its destructor body, before its members go, so
  // the journal outlives the recorders.
  Journal* m_journal;
};

// Chapters 1 and 2 play on map scene 3; waves of three chapters, interleaved in the table.
constexpr const char* kChapters =
    "1|150010|150011|1|100|Chapter/chapter_01|3|12,13,14|300,600|100,200|6,6|101,201|8,8|1\n"
    "2|150020|150021|1|200|Chapter/chapter_02|3|11,13,14|600,1200|110,300|6,6|111,301|8,8|1\n";
// The first two columns are the wave's ID and its chapter. Rows of chapters 2 and 3 stand between
// those of chapter 1, so a list cannot be taken as one run of rows. Chapter 3 has a wave here but
// no row in kChapters.
constexpr const char* kWaves =
    "101|1|10101|0|9,14|8|100,110|0,1||11|16|0|\n"
    "201|2|10201|0|9,14|8|100,110|0,1||0|0|0|\n"
    "102|1|10102|1|15,24|14|100,110|1,1||0|16|0|1\n"
    "301|3|10301|0|9,14|8|100,110|0,1||0|0|0|\n"
    "103|1|10103|1|15,24|14|100,110|1,1||3|16|0|2\n";

class BattleManagerTest : public ::testing::Test {
 protected:
  // Resets first, so that nothing an earlier test left in the scenes or the clock carries over.
  // The scene source and the text source have to be in place before the first scene and the first
  // table are asked for.
  BattleManagerTest() {
    engine::SceneManager::Reset();
    engine::Time::Reset();
    engine::SceneManager::SetSceneSource(&scenes);
    ConfigManager::SetTextSource([](const std::string& path) -> std::optional<std::string> {
      if (path == "Config/ChapterCfg") return kChapters;
      if (path == "Config/WaveCfg") return kWaves;
      // The battle's systems read further tables; here they are empty.
      if (path.starts_with("Config/")) return std::string();
      // No text at all, as opposed to the empty table returned above.
      return std::nullopt;
    });
    engine::GameObject* root = engine::GameObject::Create("GameBase");
    // Starting a battle changes the scene, and the loader's host has to survive that while the
    // change is still running.
    engine::GameObject::DontDestroyOnLoad(root);
    LoadManager::Instance().InitializeManager(&root->AddComponent<Host>());
    engine::SceneManager::LoadScene(2);
    // Step() then advances 100 ms, more than the 30 ms of a logic frame. The controller runs at
    // most one logic frame per rendered frame, so a running battle gains exactly one per step.
    app.SetFixedFrameTime(0.1f);
  }
  ~BattleManagerTest() override {
    // The battle goes first, while the managers and tables its systems work with still exist.
    BattleManager::ResetInstance();
    UIManager::ResetInstance();
    LoadManager::ResetInstance();
    GameDataManager::ResetInstance();
    ConfigManager::SetTextSource({});
    ConfigManager::ResetInstance();
    engine::RoutineScheduler::Reset();
    engine::SceneManager::Reset();
    // `scenes` is a member and dies after this body, so the pointer to it must be taken back here.
    engine::SceneManager::SetSceneSource(nullptr);
    engine::Lifecycle::Reset();
    engine::Time::Reset();
  }

  // Looks the instance up on each call, because a test may reset the manager halfway and a stored
  // reference would dangle.
  BattleManager& battles() { return BattleManager::Instance(); }

  // Steps frames until the scene change (and the battle load in it) has ended.
  void RunUntilLoaded() {
    // The limit of 300 frames turns a load that hangs into a failure. A failed ASSERT leaves only
    // this helper, not the calling test, so callers still check the state they need.
    for (int frame = 0; frame < 300 && LoadManager::Instance().IsLoading(); ++frame) {
      ASSERT_TRUE(app.Step());
    }
    ASSERT_FALSE(LoadManager::Instance().IsLoading());
  }

  // `wave` is the index of the wave the run stands at, counted from 0.
  static std::shared_ptr<ChapterCacheData> Run(int chapter, int wave = 0) {
    auto record = std::make_shared<ChapterCacheData>(chapter);
    record->Wave = wave;
    return record;
  }

  // Null gives an empty list, so a test that has to tell the two apart checks the pointer itself.
  static std::vector<int> Ids(const BattleManager::WaveList* waves) {
    std::vector<int> ids;
    if (waves != nullptr) {
      for (const WaveCfg* wave : *waves) ids.push_back(wave->ID);
    }
    return ids;
  }

  engine::testing::TempDataDir data;
  Scenes scenes;
  engine::App app;
  Journal journal;
};

TEST_F(BattleManagerTest, WaveListsGroupByChapterInTableOrder) {
  EXPECT_EQ(Ids(battles().GetWaveListByChapterID(1)), (std::vector<int>{101, 102, 103}));
  EXPECT_EQ(Ids(battles().GetWaveListByChapterID(2)), (std::vector<int>{201}));
  // The lists are built from the wave table alone, so chapter 3 has one without being a playable
  // chapter.
  EXPECT_EQ(Ids(battles().GetWaveListByChapterID(3)), (std::vector<int>{301}));
  // A chapter without waves gets null, not an empty list.
  EXPECT_EQ(battles().GetWaveListByChapterID(4), nullptr);
  // Built once: the same list every time.
  EXPECT_EQ(battles().GetWaveListByChapterID(1), battles().GetWaveListByChapterID(1));
}

TEST_F(BattleManagerTest, WavePlusStopsAtTheNumberOfWaves) {
  // Used on its own, without controller or container: the wave counter needs only the chapter ID
  // and the list.
  EndlessBattleLogic logic(1, *battles().GetWaveListByChapterID(1));
  ASSERT_NE(logic.Chapter(), nullptr);
  struct Row {
    int curWave;
    // Empty stands for an expected null pointer.
    std::optional<int> current, next;
  };
  // After 0, 1, 2, 3 and 4 calls of WavePlus.
  const Row rows[] = {{0, 101, 102}, {1, 102, 103}, {2, 103, {}}, {3, {}, {}}, {3, {}, {}}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    // CurWave counts from 0 over three waves: 2 is the last one, ID 103, and 3 is past the end.
    // The fourth call leaves it at 3.
    if (i > 0) logic.WavePlus();
    EXPECT_EQ(logic.CurWave(), rows[i].curWave);
    const WaveCfg* current = logic.GetCurrentWave();
    const WaveCfg* next = logic.GetNextWaveNoPlus();
    EXPECT_EQ(current ? std::optional<int>(current->ID) : std::nullopt, rows[i].current);
    EXPECT_EQ(next ? std::optional<int>(next->ID) : std::nullopt, rows[i].next);
    // Null at every step, even where GetNextWaveNoPlus finds a wave, so the two calls are not
    // interchangeable.
    EXPECT_EQ(logic.GetNextWave(), nullptr);
  }
}

TEST_F(BattleManagerTest, StartBattleLoadsTheMapThenStartsTheSystemsAndTicks) {
  auto record = Run(1, 2);
  ASSERT_TRUE(battles().StartBattle(record));
  BattleControllor* controllor = battles().Controllor();
  ASSERT_NE(controllor, nullptr);
  EXPECT_EQ(controllor->GetGameObject().Name(), "Battle Controllor");
  EXPECT_EQ(battles().GetSystem<BaseBattleLogic>(), battles().BattleLogic());
  EXPECT_EQ(battles().GetSystem<LevelEventSystem>()->Data(), record.get());  // before loading
  // The container exists as soon as StartBattle returns, and the systems start at the end of the
  // load, so an aspect added in between is still started.
  battles().Battle()->AddAspect(std::make_unique<Recorder>("probe", &journal), "probe");

  ASSERT_TRUE(app.Step());
  EXPECT_FALSE(controllor->IsStarted());
  RunUntilLoaded();
  EXPECT_EQ(engine::SceneManager::ActiveScene().BuildIndex(), 3);
  ASSERT_EQ(battles().Controllor(), controllor);  // survived the scene change
  EXPECT_TRUE(controllor->IsStarted());
  EXPECT_EQ(journal, (Journal{"probe.start"}));
  // The logic took the run record's wave while loading.
  EXPECT_EQ(battles().BattleLogic()->CurWave(), 2);
  ASSERT_NE(battles().BattleLogic()->GetCurrentWave(), nullptr);
  // Index 2 in chapter 1's list of 101, 102 and 103.
  EXPECT_EQ(battles().BattleLogic()->GetCurrentWave()->ID, 103);

  // The battle has already ticked by the time the loader is idle, so the checks below count from
  // here and not from 0.
  const int before = battles().LogicFrameCount();
  EXPECT_GT(before, 0);
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(battles().LogicFrameCount(), before + 1);
  EXPECT_EQ(battles().LogicFrameCount(), controllor->LogicFrameCount());
  EXPECT_EQ(battles().RenderUpdateInterpolation(), controllor->RenderUpdateInterpolation());

  battles().PauseBattle(true);
  // Five steps would be five logic frames if the battle were running.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(app.Step());
  EXPECT_EQ(battles().LogicFrameCount(), before + 1);
  battles().PauseBattle(false);
  ASSERT_TRUE(app.Step());
  // One frame only: the 0.5 s spent paused are not caught up.
  EXPECT_EQ(battles().LogicFrameCount(), before + 2);
}

TEST_F(BattleManagerTest, CheckCacheBattleResumesOnlyARunOfAnExistingChapter) {
  struct Case {
    const char* name;
    bool hasSource;
    std::shared_ptr<ChapterCacheData> record;
    bool resumed;
  };
  // The resuming case has to come last. Its scene change is still running after the loop, and
  // LoadManager is not reset between rows, so a row behind it would find the loader busy.
  const Case cases[] = {{"no chapter system", false, nullptr, false},
                        {"no run record", true, nullptr, false},
                        {"chapter gone", true, Run(99), false},
                        {"chapter exists", true, Run(2), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a manager without a source or a battle.
    BattleManager::ResetInstance();
    // The lambda refers to an element of `cases`, which lives until the end of the test, not just
    // for this round of the loop.
    if (c.hasSource) battles().SetRunRecordSource([&] { return c.record; });
    EXPECT_EQ(battles().CheckCacheBattle(), c.resumed);
    EXPECT_EQ(battles().Controllor() != nullptr, c.resumed);
    EXPECT_EQ(battles().Battle() != nullptr, c.resumed);
    EXPECT_EQ(LoadManager::Instance().IsLoading(), c.resumed);
  }
  RunUntilLoaded();
  EXPECT_TRUE(battles().Controllor()->IsStarted());
  EXPECT_EQ(battles().GetSystem<LevelEventSystem>()->Data()->ChapterId, 2);
}

TEST_F(BattleManagerTest, StartBattleRefusesWhatItCannotLoad) {
  engine::LogCapture log;
  EXPECT_FALSE(battles().StartBattle(nullptr));
  EXPECT_FALSE(battles().StartBattle(Run(99)));
  EXPECT_TRUE(log.ContainsFragment("ChapterCfg has no row with ID 99"));
  // A refused start leaves nothing half built: no controller, no container and no object in the
  // scenes.
  EXPECT_EQ(battles().Controllor(), nullptr);
  EXPECT_EQ(battles().Battle(), nullptr);
  EXPECT_EQ(engine::GameObject::FindInScenes("Battle Controllor"), nullptr);

  // A second start while the first battle's scene change runs keeps the first battle.
  ASSERT_TRUE(battles().StartBattle(Run(1)));
  BattleControllor* first = battles().Controllor();
  EXPECT_FALSE(battles().StartBattle(Run(2)));
  EXPECT_EQ(battles().Controllor(), first);
  // The first load still has to finish after the refused start.
  RunUntilLoaded();
  EXPECT_TRUE(first->IsStarted());
}

TEST_F(BattleManagerTest, EndBattleWalksDestroyInContainerOrderAndDeletesTheRunRecord) {
  auto record = Run(1);
  // Saved first, so that the check for a missing record at the end proves a deletion.
  ASSERT_TRUE(GameDataManager::Instance().Save(*record));
  ASSERT_TRUE(battles().StartBattle(record));
  RunUntilLoaded();
  auto* battle = battles().Battle();
  // Added after the load, so they are never started and the journal holds only their destroy
  // calls.
  battle->AddAspect(std::make_unique<Recorder>("a", &journal), "a");
  battle->AddAspect(std::make_unique<Recorder>("b", &journal), "b");
  // The battle systems that take part in the destroy walk, in container order. The effect
  // system takes down the life bars, whose observers live in this battle.
  std::vector<IDestroy*> destroyers;
  for (auto* aspect : battle->Aspects()) {
    if (auto* destroyer = dynamic_cast<IDestroy*>(aspect)) destroyers.push_back(destroyer);
  }
  // Container order is the order in which the systems were added, so adding or moving a system
  // with a destroy step changes this list.
  const std::vector<IDestroy*> expected = {
      battle->GetAspect<BaseBattleLogic>(), battle->GetAspect<RumbleSystem>(),
      battle->GetAspect<PoolSystem>(),
      battle->GetAspect<EffectSystem>(),    battle->GetAspect<WorldSystem>(),
      battle->GetAspect<DamageSystem>(),
      battle->GetAspect<BlockSystem>(),     battle->GetAspect<AttackSystem>(),
      battle->GetAspect<DeadSystem>(),      battle->GetAspect<MapSystem>(),
      battle->GetAspect<DramaSystem>(),
      battle->GetAspect<Recorder>("a"),     battle->GetAspect<Recorder>("b")};
  EXPECT_EQ(destroyers, expected);
  // Taken before the end, because the checks below compare them with what the manager still gives
  // out.
  BattleControllor* controllor = battles().Controllor();
  BaseBattleLogic* logic = battles().BattleLogic();

  battles().EndBattle();
  EXPECT_EQ(journal, (Journal{"a.destroy", "b.destroy"}));
  EXPECT_FALSE(controllor->IsStarted());
  // The object is only marked here and goes during the next frame, so `controllor` may be read up
  // to the Step below and not after it.
  EXPECT_TRUE(controllor->GetGameObject().IsDestroying());
  EXPECT_EQ(battles().Battle(), nullptr);
  EXPECT_EQ(battles().GetSystem<UnitSystem>(), nullptr);
  EXPECT_EQ(battles().BattleLogic(), logic);  // kept until the next battle
  EXPECT_FALSE(GameDataManager::Instance().Exist<ChapterCacheData>());
  ASSERT_TRUE(app.Step());
  EXPECT_EQ(battles().Controllor(), nullptr);
  EXPECT_EQ(engine::GameObject::FindInScenes("Battle Controllor"), nullptr);
  // Without a controller the count reads 0, so callers need not check for a battle first.
  EXPECT_EQ(battles().LogicFrameCount(), 0);
}

TEST_F(BattleManagerTest, EndingWhileLoadingStartsNothing) {
  ASSERT_TRUE(battles().StartBattle(Run(1)));
  battles().Battle()->AddAspect(std::make_unique<Recorder>("probe", &journal), "probe");
  // Four steps begin the load without finishing it, which the next line makes sure of.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(app.Step());
  ASSERT_TRUE(LoadManager::Instance().IsLoading());
  battles().EndBattle();
  // Destroy reaches systems that were never started, so an OnDestroy must not rely on OnStart
  // having run.
  EXPECT_EQ(journal, (Journal{"probe.destroy"}));
  // The scene change runs on to its end although its battle is gone.
  RunUntilLoaded();
  EXPECT_EQ(journal, (Journal{"probe.destroy"}));  // never started
  EXPECT_EQ(battles().Controllor(), nullptr);
}

TEST_F(BattleManagerTest, ExitBattleReturnsToTheLobbyAndANewBattleIsBuiltFresh) {
  ASSERT_TRUE(battles().StartBattle(Run(1)));
  RunUntilLoaded();
  // A handle, because it reads as null once the controller is destroyed, where a raw pointer would
  // dangle.
  engine::Handle<BattleControllor> firstControllor = battles().Controllor();
  battles().ExitBattle();
  // Leaving is a scene change of its own and needs frames to complete.
  RunUntilLoaded();
  EXPECT_EQ(engine::SceneManager::ActiveScene().BuildIndex(), 2);
  EXPECT_EQ(battles().Controllor(), nullptr);

  ASSERT_TRUE(battles().StartBattle(Run(2)));
  EXPECT_EQ(firstControllor.Get(), nullptr);
  auto* logic = dynamic_cast<EndlessBattleLogic*>(battles().BattleLogic());
  ASSERT_NE(logic, nullptr);
  // The manager keeps the old logic until a new battle starts. Chapter 2 shows that it was
  // replaced by StartBattle itself, before any loading.
  EXPECT_EQ(logic->Chapter()->ID, 2);
  RunUntilLoaded();
  EXPECT_TRUE(battles().Controllor()->IsStarted());
  EXPECT_EQ(battles().GetSystem<LevelEventSystem>()->Data()->ChapterId, 2);
}

}  // namespace
}  // namespace vornel
