#include "battle/EndlessBattleLogic.h"

#include "campaign/LevelEventSystem.h"
#include "core/IContainer.h"
#include "data/assets/PrefabPreloader.h"
#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "engine/Log.h"
#include "engine/render/IRenderer.h"
#include "engine/ui/UiSystem.h"

#include <set>
#include <string>

namespace vornel {

namespace {

void PreloadPrefab(const std::string& path, engine::TextureCache& cache) {
  if (!path.empty() && path != "0") PrefabPreloader::Preload(path, cache);
}

// Every body and weapon the waves can bring on, with their images: a role placed midway draws
// its first frame without reading any.
void PreloadWaveRoles(const std::vector<const WaveCfg*>& waves) {
  engine::IRenderer* renderer = engine::UiSystem::Renderer();
  if (renderer == nullptr) return;
  std::set<int> roles;
  for (const WaveCfg* wave : waves) {
    const auto* monster = wave ? ConfigManager::GetConfigByID<MonsterCfg>(wave->Monster) : nullptr;
    if (monster != nullptr) roles.insert(monster->RoleID.begin(), monster->RoleID.end());
  }
  for (int id : roles) {
    const RoleCfg* role = ConfigManager::GetConfigByID<RoleCfg>(id);
    if (role == nullptr) continue;
    for (int model : role->Model) {
      if (const auto* cfg = ConfigManager::GetConfigByID<ModelCfg>(model))
        PreloadPrefab(cfg->Model, renderer->Textures());
    }
    if (const auto* weapon = ConfigManager::GetConfigByID<EquipmentCfg>(role->Weapon)) {
      for (const std::string& path : weapon->Model) PreloadPrefab(path, renderer->Textures());
    }
  }
}

}  // namespace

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
  if (m_curWave < 0 || m_curWave > static_cast<int>(m_waveList.size())) {
    engine::Log::Error("EndlessBattleLogic: the run record's Wave {} is outside 0..{}", m_curWave,
                       m_waveList.size());
  }
  PreloadWaveRoles(m_waveList);
  co_yield nullptr;
}

void EndlessBattleLogic::OnDestroy() {
  BaseBattleLogic::OnDestroy();
  CloseScreen(BattleStateUI);
}

const WaveCfg* EndlessBattleLogic::WaveAt(int index) const {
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
  if (m_curWave < static_cast<int>(m_waveList.size())) ++m_curWave;
}

}  // namespace vornel
