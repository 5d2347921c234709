/*
 * Maps small integer codes to resource names and skill ids, and throws on a code outside its
 * tables rather than returning a default.
 */
#include "app/GlobalUtils.h"

#include <array>
#include <map>
#include <stdexcept>

namespace vornel {

namespace {

constexpr int kRarityCount = 5;

// `what` is the calling method's name, so the exception tells which look-up got the bad rarity.
void CheckRarity(int rare, const char* what) {
  if (rare < 0 || rare >= kRarityCount) {
    throw std::out_of_range(std::string(what) + ": rarity " + std::to_string(rare) +
                            " is outside 0-4");
  }
}

}  // namespace

std::string GlobalUtils::RareFrame(int rare) const {
  CheckRarity(rare, "RareFrame");
  // File numbers start at 1, rarities at 0: rarity 2 gives "03".
  return "Common/equipment_level_bottom0" + std::to_string(rare + 1);
}

std::string GlobalUtils::RareDropIcon(int rare) const {
  CheckRarity(rare, "RareDropIcon");
  return "Item/RareItem_" + std::to_string(rare);
}

int GlobalUtils::GetWeaponSkill(int weaponType) const {
  static const std::map<int, int> kWeaponSkills{{0, 100}, {1, 101}, {2, 102}, {3, 103}, {4, 104}};
  // Searching with find leaves an unknown type detectable, so it can be named in the exception.
  const auto found = kWeaponSkills.find(weaponType);
  if (found == kWeaponSkills.end()) {
    throw std::out_of_range("GetWeaponSkill: no base skill for weapon type " +
                            std::to_string(weaponType));
  }
  return found->second;
}

}  // namespace vornel
