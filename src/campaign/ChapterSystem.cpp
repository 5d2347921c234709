#include "campaign/ChapterSystem.h"

#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/Log.h"
#include "progression/LoadRecord.h"

namespace vornel {

void ChapterSystem::OnStart() {
  GameDataManager& saves = GameDataManager::Instance();
  bool created = false;
  data = LoadRecord<ChapterSaveData>(created);
  if (created) saves.Save(data);

  cacheData = saves.Load<ChapterCacheData>();
  if (cacheData && !ConfigManager::CheckConfigByID<ChapterCfg>(cacheData->ChapterId)) {
    engine::Log::Warn("run cache names chapter {} which does not exist; the run is dropped",
                      cacheData->ChapterId);
    cacheData.reset();
    saves.Delete<ChapterCacheData>();
  }
}

}  // namespace vornel
