#pragma once

// Records of the progression tables: characters, equipment, gems, items, missions, shop and
// training.
// Fields are in column order; column 0 is `ID`. Records are shared and read-only once loaded.

#include <span>
#include <string>
#include <vector>

#include "data/config/ColumnBinding.h"
#include "data/config/ConfigEnums.h"

namespace vornel {

class CharacterCfg : public ConfigRecord<CharacterCfg> {
 public:
  int Name = 0;    // text id
  int Desc = 0;    // text id
  int RoleID = 0;  // RoleCfg id
  int UnlockType = 0;
  int UnlockValue = 0;  // ShopCfg id that unlocks it

  static std::span<const ColumnDef<CharacterCfg>> Columns();
};

class EquipmentCfg : public ConfigRecord<EquipmentCfg> {
 public:
  int Name = 0;      // text id
  int Desc = 0;      // text id
  int Type = 0;      // eEquipmentType slot
  int ViceType = 0;  // WeaponTypes for weapons
  bool Show = false;
  int Rare = 0;      // rarity 0-4
  int Property = 0;  // PropertyTypes of the main property
  int Value = 0;     // main property at level 0
  float UpBaseValue = 0.0f;
  float UpRate = 0.0f;
  std::vector<std::string> Model;  // asset paths; "0" first: no model
  int Scale = 0;                   // thousandths
  std::string Icon;
  int BuildCount = 0;  // fragments per piece
  int Order = 0;
  int Price = 0;

  static std::span<const ColumnDef<EquipmentCfg>> Columns();
};

class EquipPlusPropertyCfg : public ConfigRecord<EquipPlusPropertyCfg> {
 public:
  int Desc = 0;            // text id
  std::vector<int> Types;  // equipment types
  int Property = 0;        // PropertyTypes
  int AddType = 0;         // 0 flat, else percentage
  int Min = 0;
  int Max = 0;  // inclusive

  static std::span<const ColumnDef<EquipPlusPropertyCfg>> Columns();
};

class GemsCfg : public ConfigRecord<GemsCfg> {
 public:
  int Name = 0;  // text id
  int Desc = 0;  // text id
  std::string Icon;
  int Rare = 0;
  std::vector<int> Attribute;

  static std::span<const ColumnDef<GemsCfg>> Columns();
};

class ItemCfg : public ConfigRecord<ItemCfg> {
 public:
  int Name = 0;  // text id
  int Desc = 0;  // text id
  std::string Icon;
  int Rare = 0;
  int Page = 0;
  int Value = 0;
  int PriceType = 0;  // 2 gold, 3 diamonds
  int Price = 0;

  static std::span<const ColumnDef<ItemCfg>> Columns();
};

class MissionCfg : public ConfigRecord<MissionCfg> {
 public:
  int Name = 0;  // text id
  int Desc = 0;  // text id
  int Time = 0;  // seconds
  int Type = 0;
  std::string Icon1;
  std::string Icon2;
  int Rare = 0;
  int ItemType1 = 0;
  std::vector<int> ItemType2;  // EquipmentCfg ids of fragment rewards
  std::vector<int> Value1;     // gold: base, random spread
  int Value2 = 0;              // fragment draws
  int RefreshNum = 0;          // runs per cycle
  int CDTime = 0;              // seconds
  int UnlockChapter = 0;       // Normal chapter to clear before a run can start; 0 open

  static std::span<const ColumnDef<MissionCfg>> Columns();
};

class ShopCfg : public ConfigRecord<ShopCfg> {
 public:
  int Name = 0;  // text id
  int Desc = 0;  // text id
  std::string Icon;
  int Page = 0;          // shop tab
  int CurrencyType = 0;  // 0 free, 2 gold, 3 diamonds
  int Price = 0;
  int PayId = 0;
  int ItemType = 0;  // kind of goods
  int Value = 0;
  int Limit = 0;  // per day; 0 or less: unlimited
  int PricePlus = 0;
  int Value2 = 0;
  bool FirstDouble = false;

  static std::span<const ColumnDef<ShopCfg>> Columns();
};

class TraningCfg : public ConfigRecord<TraningCfg> {
 public:
  int Property = 0;  // PropertyTypes
  int Value = 0;
  int Level = 0;
  int Price = 0;  // gold to the next level
  int Group = 0;

  static std::span<const ColumnDef<TraningCfg>> Columns();
};

class TraningGroupCfg : public ConfigRecord<TraningGroupCfg> {
 public:
  int Name = 0;  // text id
  int Desc = 0;  // text id, format with one placeholder
  std::string Icon;
  int UnlockChapter = 0;
  int Order = 0;

  static std::span<const ColumnDef<TraningGroupCfg>> Columns();
};

}  // namespace vornel
