#pragma once

#include "core/Container.h"
#include "core/Manager.h"
#include "engine/scene/Object.h"
#include "math/ILogicClock.h"

#include <functional>
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <vector>

namespace vornel {

class BaseBattleLogic;
class BattleControllor;
struct ChapterCacheData;
class WaveCfg;

// The entry point to battles from the rest of the game: starts a battle from a run record,
// pauses it, ends it and leads back to the lobby. Owns the current battle's container; its
// controller lives on a scene object of its own.
//
// Also the battle clock that logic transforms read: the current controller's logic frame count
// and interpolation (0 and 1 outside a battle, so a change shows at once).
class BattleManager : public Manager<BattleManager>, public ILogicClock {
  friend class Singleton<BattleManager>;

 public:
  using WaveList = std::vector<const WaveCfg*>;
  // Where the interrupted run comes from: the chapter system's run record, or null.
  using RunRecordSource = std::function<std::shared_ptr<ChapterCacheData>()>;

  ~BattleManager() override;

  // Builds the battle's controller, container and systems, hands `data` to the level-event
  // system, seeds the shared random source with the run's seed (drawing one for a run that
  // has none) and loads the chapter's map scene behind the loading screen, stepping the battle's
  // loaders. A battle still running is torn down first (its run record is kept). Returns false
  // (logged) for a null record, a chapter without a ChapterCfg row or while a scene change is
  // running (the current battle, if any, is kept), and when the loader refuses the map scene
  // (nothing is left running).
  bool StartBattle(std::shared_ptr<ChapterCacheData> data);
  // A practice fight against MonsterCfg `monsterId` using only SkillCfg `skillId` (0: all of
  // its skills), on the map of the first chapter it appears in. Nothing is charged, paid or
  // stored. False (logged) when no wave has that monster, or as StartBattle.
  bool StartPractice(int monsterId, int skillId);
  // Resumes an interrupted run: true when the run record source holds a record whose chapter
  // exists and its battle was started; false otherwise, starting nothing.
  bool CheckCacheBattle();
  void SetRunRecordSource(RunRecordSource source) { m_runRecordSource = std::move(source); }
  // The seed a run without one gets (the command line's --seed); none: drawn from the shared
  // random source.
  void SetFixedRunSeed(std::optional<std::uint32_t> seed) { m_fixedRunSeed = seed; }

  // Sets the controller's Pause; nothing outside a battle.
  void PauseBattle(bool pause);
  // Runs the battle's destroy walk, stops and destroys its controller, and deletes the stored
  // run record (not after practice). The ended container (and BattleLogic()) stays alive
  // until the next battle.
  void EndBattle();
  // EndBattle, then back to the lobby scene.
  void ExitBattle();

  // The chapter's waves in table order, or nullptr when it has none. The grouping is built
  // from the wave table on the first call and kept.
  const WaveList* GetWaveListByChapterID(int id);

  // A system of the current battle, or nullptr outside a battle or when it has none.
  template <typename T>
  T* GetSystem() const {
    return m_battle ? m_battle->GetAspect<T>() : nullptr;
  }
  corvid::common::container::Container* Battle() const { return m_battle.get(); }
  // The current (or last ended) battle's logic; nullptr before the first battle.
  BaseBattleLogic* BattleLogic() const { return m_battleLogic; }
  // The current battle's controller; nullptr outside a battle.
  BattleControllor* Controllor() const;

  int LogicFrameCount() const override;
  float RenderUpdateInterpolation() const override;

 private:
  BattleManager() = default;
  // StartBattle with its logic (none: the chapter's waves).
  bool Start(std::shared_ptr<ChapterCacheData> data, std::unique_ptr<BaseBattleLogic> logic);
  // Destroy walk, controller stopped and destroyed; the run record is left alone.
  void TearDown();
  // The run's seed (drawn when it has none) into the shared random source.
  void SeedBattle(ChapterCacheData& data) const;
  // The game speed onto the clock of everything that runs on scaled time, and the assisted
  // mark onto the run.
  void ApplyTimingSettings(ChapterCacheData& data) const;

  std::map<int, WaveList> m_chapter2Wave;
  bool m_chapter2WaveBuilt = false;
  engine::Handle<BattleControllor> m_battleControllor;
  std::unique_ptr<corvid::common::container::Container> m_battle;
  // The last ended battle, kept so nothing that still points into it dangles.
  std::unique_ptr<corvid::common::container::Container> m_endedBattle;
  BaseBattleLogic* m_battleLogic = nullptr;
  RunRecordSource m_runRecordSource;
  std::optional<std::uint32_t> m_fixedRunSeed;
};

}  // namespace vornel
