#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/ChapterCacheData.h"

#include <memory>

namespace vornel {

class ChapterCfg;

// The run's own economy and progression (gold, experience, fragments, run level, passive
// skills), kept in the run record so an interrupted run can be resumed.
class LevelEventSystem : public corvid::common::container::Aspect,
                         public corvid::common::structures::IStart {
 public:
  // Takes the run record of this battle (shared with the chapter system that saves it).
  // Called by the battle manager before any loading. A null record is refused (logged).
  void SetUp(std::shared_ptr<ChapterCacheData> data);

  void OnStart() override;

  // The run record, or nullptr before SetUp.
  ChapterCacheData* Data() const { return m_data.get(); }
  // The index of the current wave stored in the run record; 0 before SetUp.
  int CurrentWave() const { return m_data ? m_data->Wave : 0; }
  // The chapter of the run record, or nullptr (before SetUp, or for an unknown chapter).
  const ChapterCfg* CurrentChapter() const;

 private:
  std::shared_ptr<ChapterCacheData> m_data;
};

}  // namespace vornel
