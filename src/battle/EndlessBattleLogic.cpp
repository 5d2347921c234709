/*
 * Walks a chapter's waves by one index, m_curWave, which OnLoad takes from the level-event system
 * and WavePlus moves on. The getters go through WaveAt, which turns an index outside the list into
 * null, so callers see the end of the chapter as a missing wave.
 */
#include "battle/EndlessBattleLogic.h"

#include "campaign/LevelEventSystem.h"
#include "core/IContainer.h"
#include "battle/FightPreload.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/Log.h"

namespace vornel {

EndlessBattleLogic::EndlessBattleLogic(int chapterID, std::vector<const WaveCfg*> waveList)
    : m_chapterCfg(ConfigManager::GetConfigByID<ChapterCfg>(chapterID)),
      m_waveList(std::move(waveList)) {
  if (m_chapterCfg == nullptr) {
    engine::Log::Error("EndlessBattleLogic: ChapterCfg has no row with ID {}", chapterID);
  }
  if (m_waveList.empty()) {
    engine::Log::Error(
        "EndlessBattleLogic: chapter {} has no WaveCfg rows; the battle has no waves", chapterID);
  }
}

LoadSteps EndlessBattleLogic::OnLoad() {
  co_yield BaseBattleLogic::OnLoad();
  OpenScreen(BattleStateUI);
  const auto* levelEvents = Container() ? Container()->GetAspect<LevelEventSystem>() : nullptr;
  m_curWave = levelEvents ? levelEvents->CurrentWave() : 0;
  // An index equal to the list size is accepted and means that no wave is left: with 5 waves, 0 to
  // 5 pass.
  if (m_curWave < 0 || m_curWave > static_cast<int>(m_waveList.size())) {
    engine::Log::Error("EndlessBattleLogic: the run record's Wave {} is outside 0..{}", m_curWave,
                       m_waveList.size());
  }
  FightPreload::WaveRoles(m_waveList);
  co_yield nullptr;
}

void EndlessBattleLogic::OnDestroy() {
  BaseBattleLogic::OnDestroy();
  CloseScreen(BattleStateUI);
}

const WaveCfg* EndlessBattleLogic::WaveAt(int index) const {
  // The negative test must come before the cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(m_waveList.size())) return nullptr;
  return m_waveList[static_cast<std::size_t>(index)];
}

const WaveCfg* EndlessBattleLogic::GetCurrentWave() const {
  return WaveAt(m_curWave);
}

const WaveCfg* EndlessBattleLogic::GetNextWaveNoPlus() const {
  return WaveAt(m_curWave + 1);
}

void EndlessBattleLogic::WavePlus() {
  // With 5 waves the index goes from 4 to 5 and stays there, however often this is called.
  if (m_curWave < static_cast<int>(m_waveList.size())) ++m_curWave;
}

}  // namespace vornel
