/*
 * Starts, pauses and ends battles, holding one container of systems and a handle to the controller
 * that drives them. StartBattle and StartPractice both go through Start, which checks its input,
 * tears down a running battle, builds controller, container and logic, then seeds the random
 * source and loads the map. TearDown undoes this for EndBattle, for a restart and for a refused
 * map load. The controller holds plain pointers to the container and logic, so it has to be
 * detached before either is freed.
 */
#include "battle/BattleManager.h"

#include "battle/BattleControllor.h"
#include "battle/EndlessBattleLogic.h"
#include "battle/PracticeBattleLogic.h"
#include "battle/input/TimingSettings.h"
#include "campaign/LevelEventSystem.h"
#include "core/DestroyExtensions.h"
#include "data/assets/LoadManager.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/save/ChapterCacheData.h"
#include "data/save/GameDataManager.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Random.h"
#include "engine/services/Time.h"

namespace vornel {

using corvid::common::container::Container;

BattleManager::~BattleManager() {
  // The controller must never tick aspects that die with this manager.
  if (BattleControllor* controllor = m_battleControllor.Get()) {
    controllor->Detach();
    engine::Object::Destroy(&controllor->GetGameObject());
  }
}

BattleControllor* BattleManager::Controllor() const {
  return m_battleControllor.Get();
}

int BattleManager::LogicFrameCount() const {
  const BattleControllor* controllor = m_battleControllor.Get();
  return controllor ? controllor->LogicFrameCount() : 0;
}

float BattleManager::RenderUpdateInterpolation() const {
  const BattleControllor* controllor = m_battleControllor.Get();
  return controllor ? controllor->RenderUpdateInterpolation() : 1.0f;
}

bool BattleManager::StartBattle(std::shared_ptr<ChapterCacheData> data) {
  return Start(std::move(data), nullptr);
}

bool BattleManager::StartPractice(int monsterId, int skillId) {
  const WaveCfg* home = nullptr;
  // Table order decides: the first wave row with this monster supplies the chapter, and later rows
  // are not looked at.
  for (const WaveCfg& wave : ConfigManager::GetConfigList<WaveCfg>()) {
    if (wave.Monster == monsterId) {
      home = &wave;
      break;
    }
  }
  if (home == nullptr) {
    engine::Log::Error("StartPractice: no wave has the monster {}; no practice started", monsterId);
    return false;
  }
  // On the scenery of the first chapter the enemy appears in; the record is never stored.
  auto record = std::make_shared<ChapterCacheData>(home->Chapter);
  return Start(std::move(record), std::make_unique<PracticeBattleLogic>(*home, skillId));
}

bool BattleManager::Start(std::shared_ptr<ChapterCacheData> data,
                          std::unique_ptr<BaseBattleLogic> logic) {
  if (!data) {
    engine::Log::Error("StartBattle: no run record given; no battle started");
    return false;
  }
  // This check and the loading check below return before anything is torn down, so a refused start
  // leaves the current battle running.
  const ChapterCfg* chapter = ConfigManager::GetConfigByID<ChapterCfg>(data->ChapterId);
  if (chapter == nullptr) {
    engine::Log::Error(
        "StartBattle: ChapterCfg has no row with ID {} (run record ChapterId); no "
        "battle started",
        data->ChapterId);
    return false;
  }
  if (LoadManager::Instance().IsLoading()) {
    // The loader takes one scene change at a time; keep whatever battle is there.
    engine::Log::Error("StartBattle: a scene change is running; chapter {} not started",
                       data->ChapterId);
    return false;
  }
  if (m_battle || m_battleControllor.Get() != nullptr) {
    engine::Log::Warn("StartBattle: a battle was still running; it is ended first");
    TearDown();
  }
  // Frees the container kept from the previous battle, including one torn down just above, whose
  // controller is detached by then.
  m_endedBattle.reset();
  // Table look-ups may throw on broken data; do them before anything is built.
  const WaveList* waves = GetWaveListByChapterID(data->ChapterId);
  if (!logic) logic = std::make_unique<EndlessBattleLogic>(data->ChapterId, waves ? *waves : WaveList{});

  engine::GameObject* object =
      engine::GameObject::Create(std::string(BattleControllor::ObjectName));
  // The controller has to survive the map scene change requested below, since it also supplies
  // that change's load operation.
  engine::GameObject::DontDestroyOnLoad(object);
  BattleControllor& controllor = object->AddComponent<BattleControllor>();
  m_battleControllor = &controllor;

  m_battle = std::make_unique<Container>();

  // The plain pointer is taken first because the SetupSystems call moves from the owning one,
  // while the call itself, the controller and BattleLogic() still need the object.
  m_battleLogic = logic.get();
  controllor.SetBattleLogic(m_battleLogic);
  controllor.SetBattle(m_battle.get());
  m_battleLogic->SetupSystems(*m_battle, std::move(logic));
  controllor.OnStart();

  m_battle->GetAspect<LevelEventSystem>()->SetUp(data);
  SeedBattle(*data);
  ApplyTimingSettings(*data);

  // The load is requested last, once systems, seed and time scale are set. A refusal goes through
  // TearDown, which also puts the time scale back to 1.
  if (!LoadManager::Instance().StartLoadLevel(chapter->Map, controllor.CreateLoadOperation())) {
    engine::Log::Error(
        "StartBattle: the map scene {} of chapter {} could not be loaded; no battle "
        "started",
        chapter->Map, data->ChapterId);
    TearDown();
    return false;
  }
  return true;
}

// A seed already in the record wins, then the fixed one, then a random draw. With 7 fixed, a
// record holding 12 keeps 12 and one holding 0 gets 7; a fixed seed of 0 counts as none. The
// choice is written back into the record, so starting again from that record repeats the same
// seed.
void BattleManager::SeedBattle(ChapterCacheData& data) const {
  if (data.Seed == 0) {
    data.Seed = m_fixedRunSeed.value_or(0);
    // 0 stands for "none", so draws start at 1.
    if (data.Seed == 0) data.Seed = static_cast<std::uint32_t>(engine::Random::Range(1, 0x7fffffff));
  }
  engine::Random::Seed(data.Seed);
}

bool BattleManager::CheckCacheBattle() {
  std::shared_ptr<ChapterCacheData> record = m_runRecordSource ? m_runRecordSource() : nullptr;
  if (!record) return false;
  if (!ConfigManager::CheckConfigByID<ChapterCfg>(record->ChapterId)) {
    engine::Log::Warn("CheckCacheBattle: the run record's chapter {} no longer exists; not resumed",
                      record->ChapterId);
    return false;
  }
  return StartBattle(std::move(record));
}

void BattleManager::PauseBattle(bool pause) {
  if (BattleControllor* controllor = m_battleControllor.Get()) controllor->Pause = pause;
}

void BattleManager::ApplyTimingSettings(ChapterCacheData& data) const {
  const TimingSettings& timing = TimingSettings::Current();
  // The mark is only set here, not cleared, so a run once assisted stays marked after the settings
  // change back.
  if (timing.Assisted()) data.Assisted = true;
  // Percent to factor: 150 becomes 1.5 and 100 leaves time unscaled.
  engine::Time::SetTimeScale(static_cast<float>(timing.gameSpeedPercent) / 100.0f);
}

// The container and the handle are given up before the destroy walk, so during it Battle(),
// GetSystem() and Controllor() already return null. The container itself does not move in memory,
// so the controller's own pointer to it still works for the walk. The guard is created before the
// walk and therefore detaches the controller after it.
void BattleManager::TearDown() {
  engine::Time::SetTimeScale(1.0f);
  m_endedBattle = std::move(m_battle);
  BattleControllor* controllor = m_battleControllor.Get();
  m_battleControllor.Reset();
  if (controllor == nullptr) return;
  // Stop the controller whatever a destroy hook does.
  struct Stop {
    BattleControllor* c;
    ~Stop() {
      c->Detach();
      engine::Object::Destroy(&c->GetGameObject());
    }
  } stop{controllor};
  if (controllor->Battle() != nullptr) {
    corvid::common::structures::DestroyExtensions::OnDestroy(*controllor->Battle());
  }
}

void BattleManager::EndBattle() {
  const bool practice = m_battleLogic != nullptr && m_battleLogic->IsPractice();
  TearDown();
  // A practice fight has no record of its own: the stored run, if any, is the player's.
  if (!practice) GameDataManager::Instance().Delete<ChapterCacheData>();
}

void BattleManager::ExitBattle() {
  EndBattle();
  LoadManager::Instance().StartLoadLevel(LoadManager::LOBBY_SCENE_ID);
}

// The lists point at rows of the config table and are valid only as long as that table stays
// loaded. Looking up with find keeps an unknown chapter from adding an empty list. The flag,
// rather than an empty map, marks the grouping as built, so a table without rows is not scanned
// again.
const BattleManager::WaveList* BattleManager::GetWaveListByChapterID(int id) {
  if (!m_chapter2WaveBuilt) {
    for (const WaveCfg& wave : ConfigManager::GetConfigList<WaveCfg>()) {
      m_chapter2Wave[wave.Chapter].push_back(&wave);
    }
    m_chapter2WaveBuilt = true;
  }
  const auto found = m_chapter2Wave.find(id);
  return found == m_chapter2Wave.end() ? nullptr : &found->second;
}

}  // namespace vornel
