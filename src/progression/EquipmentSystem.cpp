#include "progression/EquipmentSystem.h"

#include "progression/LoadRecord.h"

namespace vornel {

void EquipmentSystem::OnStart() {
  bool newEquipment = false;
  bool newBackPack = false;
  equipmentData = LoadRecord<EquipmentSaveData>(newEquipment);
  backPackData = LoadRecord<BackPackSaveData>(newBackPack);
  if (newEquipment) GameDataManager::Instance().Save(equipmentData);
  if (newBackPack) GameDataManager::Instance().Save(backPackData);
}

}  // namespace vornel
