/*
 * Turns config ids into asset and sound requests whose results are dropped, since the aim is only
 * to have them cached. PreLoadRole fans out to Load for the model and to PreLoadSkill for the
 * sounds, while PreLoadMapBlock needs only Load.
 */
#include "presentation/ResourcePreloadUtil.h"

#include "data/assets/ResourceManager.h"
#include "data/audio/AudioManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/CampaignConfigs.h"
#include "data/config/ConfigManager.h"

namespace vornel {

void ResourcePreloadUtil::Load(const std::string& path, bool isAsync) {
  if (path.empty()) return;
  if (isAsync) {
    // The callback is empty because nobody waits for the prefab here.
    ResourceManager::LoadPrefabAsync(path, [](std::shared_ptr<Asset>) {});
  } else {
    ResourceManager::LoadPrefabSync(path);
  }
}

void ResourcePreloadUtil::PreLoadSkill(int skillID, bool isAsync) {
  (void)isAsync;  // sounds are small: the audio service keeps each clip once it is read
  if (skillID < 0) return;
  const SkillCfg* skill = ConfigManager::GetConfigByID<SkillCfg>(skillID);
  if (skill == nullptr) return;
  for (const std::string& id : skill->CastSE) AudioManager::Instance().Preload(id);
  for (const std::string& id : skill->HitSE) AudioManager::Instance().Preload(id);
}

void ResourcePreloadUtil::PreLoadRole(int roleID, int type, bool isAsync) {
  const RoleCfg* role = ConfigManager::GetConfigByID<RoleCfg>(roleID);
  if (role == nullptr) return;
  // A role with two models accepts types 0 and 1. Any other type skips only the model; the skill
  // sounds below are still requested.
  if (type >= 0 && type < static_cast<int>(role->Model.size())) {
    if (const ModelCfg* model =
            ConfigManager::GetConfigByID<ModelCfg>(role->Model[static_cast<std::size_t>(type)])) {
      Load(model->Model, isAsync);
    }
  }
  // A negative skill id is harmless here, as PreLoadSkill returns on it.
  PreLoadSkill(role->BlockSkill, isAsync);
  for (int skill : role->AttackSkill) PreLoadSkill(skill, isAsync);
}

void ResourcePreloadUtil::PreLoadMapBlock(int blockId, bool isAsync) {
  if (const MapBlockCfg* block = ConfigManager::GetConfigByID<MapBlockCfg>(blockId)) {
    Load(block->Model, isAsync);
  }
}

}  // namespace vornel
