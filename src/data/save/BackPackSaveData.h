#pragma once

#include "data/save/EquipmentData.h"
#include "data/save/SaveData.h"
#include "data/save/SerializedDict.h"

namespace vornel {

// Everything the player owns but does not wear.
struct BackPackSaveData : SaveData {
  SerializedInt2Int EquipmentFrames;       // equipment id -> fragments owned
  SerializedInt2EquipmentData Equipments;  // piece id -> piece
  SerializedInt2Int Items;                 // item id -> count

  template <typename B>
  void Bind(B& b) {
    SaveData::Bind(b);
    b("EquipmentFrames", EquipmentFrames);
    b("Equipments", Equipments);
    b("Items", Items);
  }

  bool operator==(const BackPackSaveData&) const = default;
};

}  // namespace vornel
