/*
 * Keeps a level for each training group and sells the next one for gold. Price and property value
 * come from the config row found by CurrentRow from the group and its level, so raising the stored
 * level is all it takes to change both. TrainingUp passes three checks in turn, the cap, the
 * spread between groups and the gold, and HasRedPoint uses the same three. Equipment upgrades are
 * limited by the level of the group that GroupOfSlot assigns.
 */
#include "progression/TrainingSystem.h"

#include <algorithm>
#include <climits>

#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/ConfigManager.h"
#include "data/config/GlobalCfg.h"
#include "data/config/ProgressionConfigs.h"
#include "data/text/TextManager.h"
#include "progression/LoadRecord.h"
#include "progression/Siblings.h"
#include "progression/WalletSystem.h"
#include "ui/core/UIManager.h"

namespace vornel {

void TrainingSystem::OnStart() {
  bool created = false;
  data = LoadRecord<TrainingSaveData>(created);
  // An existing record is left alone; groups it lacks are read as level 1 by GetTrainingLevel.
  if (!created) return;
  for (const TraningGroupCfg& group : ConfigManager::GetConfigList<TraningGroupCfg>()) {
    data.keyValues[group.ID] = 1;
  }
  GameDataManager::Instance().Save(data);
}

int TrainingSystem::GetTrainingLevel(int id) const {
  const int* level = data.keyValues.Find(id);
  return level != nullptr ? *level : 1;
}

const TraningCfg* TrainingSystem::CurrentRow(int id) const {
  // Row ids join group and level: group 20 at level 7 reads row 2007.
  return ConfigManager::GetConfigByID<TraningCfg>(id * 100 + GetTrainingLevel(id));
}

bool TrainingSystem::TrainingMaxLevelCheck(int id) const {
  return GetTrainingLevel(id) < GlobalCfg::Max_Training;
}

bool TrainingSystem::TrainingCanLevelUp(int id) const {
  int lowest = INT_MAX;
  for (const TraningGroupCfg& group : ConfigManager::GetConfigList<TraningGroupCfg>()) {
    lowest = std::min(lowest, GetTrainingLevel(group.ID));
  }
  // With no configured groups the group is compared with itself, so the gap is 0.
  if (lowest == INT_MAX) lowest = GetTrainingLevel(id);
  // A gap equal to TrainningLevelNeed still passes. If that were 5 and the lowest group stood at
  // 3, a group at 8 could rise but one at 9 could not.
  return GetTrainingLevel(id) - lowest < GlobalCfg::TrainningLevelNeed + 1;
}

bool TrainingSystem::TrainingUpGoldCheck(int id) const {
  const TraningCfg* row = CurrentRow(id);
  const WalletSystem* wallet = SiblingOf<WalletSystem>(*this);
  return row != nullptr && wallet != nullptr && wallet->HasGold(row->Price);
}

void TrainingSystem::TrainingUp(int id) {
  if (!TrainingMaxLevelCheck(id)) return;
  MsgManager& bus = MsgManager::Instance();
  if (!TrainingCanLevelUp(id)) {
    bus.SendMessage(MsgDefine::WARRNING_TRAINING_CURVE, GlobalCfg::TrainningLevelNeed);
    return;
  }
  // Passing this check also proves that the wallet and the current row exist, which the payment
  // below relies on.
  if (!TrainingUpGoldCheck(id)) {
    bus.SendMessage(MsgDefine::NOT_ENOUGH_GOLD);
    return;
  }
  // Paid before the level changes, because CurrentRow would then return the next level's row and
  // price.
  SiblingOf<WalletSystem>(*this)->GoldRemove(CurrentRow(id)->Price, GameFunctionType::Training);
  int& level = data.keyValues[id];
  // A group not yet stored starts from 0 here but is shown as level 1, so it is lifted to 1 first
  // and its first purchase stores 2.
  if (level == 0) level = 1;
  level += 1;
  UIManager::PopInfo(TextManager::GetText(UI_SucTrainingUP));
  bus.SendMessage(MsgDefine::CALLBACK_FRESH_TRAINING_LIST);
  bus.SendMessage(MsgDefine::FRESH_REDPOINT_TRAINING);
  GameDataManager::Instance().Save(data);
}

int TrainingSystem::GroupOfSlot(int etype) {
  switch (etype) {
    case 0:
      return 20;
    case 1:
    case 2:
    case 3:
      return 21;
    case 4:
    case 5:
      return 22;
    default:
      return 0;
  }
}

bool TrainingSystem::EquipmentCanUp(int etype, int level) const {
  const int group = GroupOfSlot(etype);
  // The comparison is strict: with the group at level 6, a piece at 5 may rise and one at 6 may
  // not.
  return group != 0 && level < GetTrainingLevel(group);
}

std::map<int, int> TrainingSystem::GetTrainingPropertys() const {
  std::map<int, int> out;
  for (const auto& [group, level] : data.keyValues) {
    if (ConfigManager::CheckConfigByID<TraningCfg>(group * 100 + level)) out[group] = level;
  }
  return out;
}

int TrainingSystem::GetProperty(int id) const {
  // Needed because CurrentRow treats a missing group as level 1 and would return that row's Value
  // instead of 0.
  if (!data.keyValues.ContainsKey(id)) return 0;
  const TraningCfg* row = CurrentRow(id);
  return row != nullptr ? row->Value : 0;
}

bool TrainingSystem::HasRedPoint() const {
  for (const TraningGroupCfg& group : ConfigManager::GetConfigList<TraningGroupCfg>()) {
    // These are the conditions TrainingUp tests, so a lit dot means at least one group can be
    // bought now.
    if (TrainingCanLevelUp(group.ID) && TrainingMaxLevelCheck(group.ID) &&
        TrainingUpGoldCheck(group.ID)) {
      return true;
    }
  }
  return false;
}

}  // namespace vornel
