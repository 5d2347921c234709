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

std::map<int, int> TrainingSystem::GetTrainingPropertys() const {
  std::map<int, int> levels;
  for (const auto& [group, level] : data.keyValues) {
    if (ConfigManager::CheckConfigByID<TraningCfg>(group * 100 + level)) levels[group] = level;
  }
  return levels;
}

int TrainingSystem::GetProperty(int group) const {
  const int* level = data.keyValues.Find(group);
  if (level == nullptr) return 0;
  const TraningCfg* row = ConfigManager::GetConfigByID<TraningCfg>(group * 100 + *level);
  return row != nullptr ? row->Value : 0;
}

}  // namespace vornel
