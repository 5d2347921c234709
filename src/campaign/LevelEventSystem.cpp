#include "campaign/LevelEventSystem.h"

#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/Log.h"

namespace vornel {

void LevelEventSystem::SetUp(std::shared_ptr<ChapterCacheData> data) {
  if (!data) {
    engine::Log::Error("LevelEventSystem.SetUp: no run record given; keeping the previous one");
    return;
  }
  m_data = std::move(data);
}

void LevelEventSystem::OnStart() {}

const ChapterCfg* LevelEventSystem::CurrentChapter() const {
  if (!m_data) return nullptr;
  return ConfigManager::GetConfigByID<ChapterCfg>(m_data->ChapterId);
}

}  // namespace vornel
