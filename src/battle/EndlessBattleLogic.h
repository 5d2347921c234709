#pragma once

#include "battle/BaseBattleLogic.h"

#include <vector>

namespace vornel {

class ChapterCfg;

// The logic of every chapter battle: walks the chapter's waves in table order.
class EndlessBattleLogic : public BaseBattleLogic {
 public:
  // `waveList`: the chapter's wave rows in table order (records of the loaded wave table).
  // An unknown chapter or an empty list is logged; the logic then has no waves.
  EndlessBattleLogic(int chapterID, std::vector<const WaveCfg*> waveList);

  // The base steps to their end, then the battle state screen and the stored wave index of
  // the run record, then one step.
  LoadSteps OnLoad() override;
  void OnDestroy() override;

  // m_waveList[m_curWave], or none at or past the end (or before the start).
  const WaveCfg* GetCurrentWave() const override;
  // m_waveList[m_curWave + 1], or none past the end. Does not advance.
  const WaveCfg* GetNextWaveNoPlus() const override;
  // Advances until CurWave equals the number of waves; no further.
  void WavePlus() override;
  int CurWave() const override { return m_curWave; }

  const ChapterCfg* Chapter() const { return m_chapterCfg; }
  const std::vector<const WaveCfg*>& WaveList() const { return m_waveList; }

 private:
  const WaveCfg* WaveAt(int index) const;

  const ChapterCfg* m_chapterCfg = nullptr;
  std::vector<const WaveCfg*> m_waveList;
  int m_curWave = 0;
};

}  // namespace vornel
