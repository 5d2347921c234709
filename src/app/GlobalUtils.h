#pragma once

#include <string>

#include "core/Singleton.h"

namespace vornel {

// Game-wide look-ups of fixed tables.
class GlobalUtils : public Singleton<GlobalUtils> {
  friend class Singleton<GlobalUtils>;

 public:
  // "Common/equipment_level_bottom01" ... "05" for rarity 0-4; std::out_of_range otherwise.
  std::string RareFrame(int rare) const;
  // "Item/RareItem_0" ... "Item/RareItem_4" for rarity 0-4; std::out_of_range otherwise.
  std::string RareDropIcon(int rare) const;
  // Base skill of a weapon type: 0-4 give 100-104. Another type throws std::out_of_range
  // naming it.
  int GetWeaponSkill(int weaponType) const;

 private:
  GlobalUtils() = default;
};

}  // namespace vornel
