#pragma once

#include <array>

#include "data/save/EquipmentData.h"
#include "data/save/SaveData.h"

namespace vornel {

// The worn piece per slot; slot 0 holds the weapon.
struct EquipmentSaveData : SaveData {
  static constexpr int kSlotCount = 6;

  std::array<EquipmentData, kSlotCount> Equipments{};  // all empty when fresh

  template <typename B>
  void Bind(B& b) {
    SaveData::Bind(b);
    b("Equipments", Equipments);
  }

  bool operator==(const EquipmentSaveData&) const = default;
};

}  // namespace vornel
