#pragma once

#include <cstdint>
#include <string_view>

namespace vornel {

// A role's properties. Rates and percentages are per mille, times are ms. The value of a
// property is base x (1000 + per-mille modifier) / 1000 (Propertys::GetProperty).
enum class PropertyTypes : std::int32_t {
  None = 0,
  Health_Point = 1,  // maximum health; also dynamic (current health)
  Attack_Point = 2,
  Defense_Point = 3,
  Magical_Defense_Point = 4,
  Poise_Point = 5,  // maximum poise; also dynamic (current poise); 0 breaks the role
  Critical_Level = 10,
  Critical_Resistance_Level = 11,
  Critical_Damage = 12,  // extra damage of a critical hit, per mille
  Accuracy_Level = 13,
  Dodge_Level = 14,
  Block_Level = 15,
  Weapon_Level = 20,
  Armor_Level = 21,
  Orname_Level = 22,
  Phisical_Damage_Plus = 31,
  Magical_Damage_Plus = 32,
  Attack_Speed_Plus = 33,
  Critical_Rate = 40,
  Critical_ResRate = 41,
  Dodge_Rate = 42,
  Accuracy_Rate = 43,
  Phisical_Resis = 44,
  Magical_Resis = 45,
  Block_Perfect_Delay = 46,  // ms added to the perfect-block window
  Stun_Time_Delay = 47,      // ms taken off the stun
};

// One past the largest property value: the size of per-property tables.
inline constexpr int PropertyTypesCount = 48;

}  // namespace vornel
