#pragma once

#include <cstdint>

namespace vornel {

// Enumerations stored as 32-bit integers in the content tables. The strict columns
// (`RoleTypes`, `SkillTypes`, `WaveTypes`, `PassiveSkillTypes`, `BindPoints`) must hold a
// number; the others are plain int columns whose values are listed here for the checker.

enum class RoleTypes : std::int32_t { Human = 0, Skeleton = 1 };

// Bit flags.
enum class SkillTypes : std::int32_t {
  Block = 1,
  Attack = 2,
  Charge = 4,
  BreakBlock = 8,
  Armor = 16,
};

enum class WaveTypes : std::int32_t { Brid = 0, Normal = 1, Elite = 2, Boss = 3 };

enum class PassiveSkillTypes : std::int32_t {
  ChangeProperty = 0,
  ChangePropertyPerc = 1,
  AddBuff = 2
};

enum class BindPoints : std::int32_t {
  point_none = 0,
  point_body = 1,
  point_node = 2,
  point_block = 3,
  point_hpbar = 4,
};

enum class WeaponTypes : std::int32_t { Double = 0, Single = 1, Spear = 2, Heavy = 3, Fist = 4 };

enum class eEquipmentType : std::int32_t {
  weapon = 0,
  helmet = 1,
  armor = 2,
  boots = 3,
  ring = 4,
  necklace = 5,
};

}  // namespace vornel
