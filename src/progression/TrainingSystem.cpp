#include "progression/TrainingSystem.h"

#include "data/config/ConfigManager.h"
#include "data/config/ProgressionConfigs.h"
#include "progression/LoadRecord.h"

namespace vornel {

void TrainingSystem::OnStart() {
  bool created = false;
  data = LoadRecord<TrainingSaveData>(created);
  if (!created) return;
  for (const TraningGroupCfg& group : ConfigManager::GetConfigList<TraningGroupCfg>()) {
    data.keyValues[group.ID] = 1;
  }
  GameDataManager::Instance().Save(data);
}

int TrainingSystem::GetTrainingLevel(int group) const {
  const int* level = data.keyValues.Find(group);
  return level != nullptr ? *level : 1;
}

}  // namespace vornel
