#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "data/save/BackPackSaveData.h"
#include "data/save/EquipmentSaveData.h"

namespace vornel {

// Worn equipment and the backpack. So far: loading both records, creating and saving empty
// ones for a new player.
class EquipmentSystem : public corvid::common::container::Aspect,
                        public corvid::common::structures::IStart {
 public:
  void OnStart() override;

  EquipmentSaveData equipmentData;
  BackPackSaveData backPackData;
};

}  // namespace vornel
