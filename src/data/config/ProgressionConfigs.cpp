/*
 * Lists, for each progression record, which field belongs to which named table column. Each
 * Columns() builds a constant array of definitions and returns a span over it. An entry pairs a
 * member pointer, which carries the field's type to ColumnBinder, with the column name as text.
 * The compiler checks the member pointer but not the text, so a renamed field stops the build
 * while a misspelt column name does not. The entries follow the field order of the record
 * declarations, so a new column has to go in at the same place in both.
 */
#include "data/config/ProgressionConfigs.h"

namespace vornel {

// ID is not declared in CharacterCfg itself; it comes from the ConfigRecord base and is bound here
// as the first column.
std::span<const ColumnDef<CharacterCfg>> CharacterCfg::Columns() {
  using B = ColumnBinder<CharacterCfg>;
  // Static storage keeps the array alive after the return; a plain local array would leave the
  // returned span dangling.
  static constexpr ColumnDef<CharacterCfg> kColumns[] = {
      B::Col<&CharacterCfg::ID>("ID"),
      B::Col<&CharacterCfg::Name>("Name"),
      B::Col<&CharacterCfg::Desc>("Desc"),
      B::Col<&CharacterCfg::RoleID>("RoleID"),
      B::Col<&CharacterCfg::UnlockType>("UnlockType"),
      B::Col<&CharacterCfg::UnlockValue>("UnlockValue"),
  };
  return kColumns;
}

// The widest of these tables, with mixed field types: Show is a bool, UpBaseValue and UpRate are
// floats, Model is a list of strings and Icon a single string. Changing a field's type in the
// header changes the type bound here without any edit to this list.
std::span<const ColumnDef<EquipmentCfg>> EquipmentCfg::Columns() {
  using B = ColumnBinder<EquipmentCfg>;
  static constexpr ColumnDef<EquipmentCfg> kColumns[] = {
      B::Col<&EquipmentCfg::ID>("ID"),
      B::Col<&EquipmentCfg::Name>("Name"),
      B::Col<&EquipmentCfg::Desc>("Desc"),
      B::Col<&EquipmentCfg::Type>("Type"),
      B::Col<&EquipmentCfg::ViceType>("ViceType"),
      B::Col<&EquipmentCfg::Show>("Show"),
      B::Col<&EquipmentCfg::Rare>("Rare"),
      B::Col<&EquipmentCfg::Property>("Property"),
      B::Col<&EquipmentCfg::Value>("Value"),
      B::Col<&EquipmentCfg::UpBaseValue>("UpBaseValue"),
      B::Col<&EquipmentCfg::UpRate>("UpRate"),
      B::Col<&EquipmentCfg::Model>("Model"),
      B::Col<&EquipmentCfg::Scale>("Scale"),
      B::Col<&EquipmentCfg::Icon>("Icon"),
      B::Col<&EquipmentCfg::BuildCount>("BuildCount"),
      B::Col<&EquipmentCfg::Order>("Order"),
      B::Col<&EquipmentCfg::Price>("Price"),
  };
  return kColumns;
}

// Types is a list, so one record can apply to several equipment types, while Property holds a
// single value. Min comes before Max, and swapping the two entries would still compile because
// both are ints.
std::span<const ColumnDef<EquipPlusPropertyCfg>> EquipPlusPropertyCfg::Columns() {
  using B = ColumnBinder<EquipPlusPropertyCfg>;
  static constexpr ColumnDef<EquipPlusPropertyCfg> kColumns[] = {
      B::Col<&EquipPlusPropertyCfg::ID>("ID"),
      B::Col<&EquipPlusPropertyCfg::Desc>("Desc"),
      B::Col<&EquipPlusPropertyCfg::Types>("Types"),
      B::Col<&EquipPlusPropertyCfg::Property>("Property"),
      B::Col<&EquipPlusPropertyCfg::AddType>("AddType"),
      B::Col<&EquipPlusPropertyCfg::Min>("Min"),
      B::Col<&EquipPlusPropertyCfg::Max>("Max"),
  };
  return kColumns;
}

std::span<const ColumnDef<GemsCfg>> GemsCfg::Columns() {
  using B = ColumnBinder<GemsCfg>;
  // Two entries share a line, so the column order reads across and then down: ID, Name, Desc,
  // Icon, Rare, Attribute.
  static constexpr ColumnDef<GemsCfg> kColumns[] = {
      B::Col<&GemsCfg::ID>("ID"),     B::Col<&GemsCfg::Name>("Name"),
      B::Col<&GemsCfg::Desc>("Desc"), B::Col<&GemsCfg::Icon>("Icon"),
      B::Col<&GemsCfg::Rare>("Rare"), B::Col<&GemsCfg::Attribute>("Attribute"),
  };
  return kColumns;
}

// Value, PriceType and Price are neighbouring ints, so the compiler would not notice if their
// entries were mixed up.
std::span<const ColumnDef<ItemCfg>> ItemCfg::Columns() {
  using B = ColumnBinder<ItemCfg>;
  static constexpr ColumnDef<ItemCfg> kColumns[] = {
      B::Col<&ItemCfg::ID>("ID"),       B::Col<&ItemCfg::Name>("Name"),
      B::Col<&ItemCfg::Desc>("Desc"),   B::Col<&ItemCfg::Icon>("Icon"),
      B::Col<&ItemCfg::Rare>("Rare"),   B::Col<&ItemCfg::Page>("Page"),
      B::Col<&ItemCfg::Value>("Value"), B::Col<&ItemCfg::PriceType>("PriceType"),
      B::Col<&ItemCfg::Price>("Price"),
  };
  return kColumns;
}

// The numbered pairs do not share a type: ItemType1 is an int but ItemType2 a list, while Value1
// is a list and Value2 an int.
std::span<const ColumnDef<MissionCfg>> MissionCfg::Columns() {
  using B = ColumnBinder<MissionCfg>;
  static constexpr ColumnDef<MissionCfg> kColumns[] = {
      B::Col<&MissionCfg::ID>("ID"),
      B::Col<&MissionCfg::Name>("Name"),
      B::Col<&MissionCfg::Desc>("Desc"),
      B::Col<&MissionCfg::Time>("Time"),
      B::Col<&MissionCfg::Type>("Type"),
      B::Col<&MissionCfg::Icon1>("Icon1"),
      B::Col<&MissionCfg::Icon2>("Icon2"),
      B::Col<&MissionCfg::Rare>("Rare"),
      B::Col<&MissionCfg::ItemType1>("ItemType1"),
      B::Col<&MissionCfg::ItemType2>("ItemType2"),
      B::Col<&MissionCfg::Value1>("Value1"),
      B::Col<&MissionCfg::Value2>("Value2"),
      B::Col<&MissionCfg::RefreshNum>("RefreshNum"),
      B::Col<&MissionCfg::CDTime>("CDTime"),
      B::Col<&MissionCfg::UnlockChapter>("UnlockChapter"),
  };
  return kColumns;
}

// Value2 does not follow Value; Limit and PricePlus stand between them, as in the record.
std::span<const ColumnDef<ShopCfg>> ShopCfg::Columns() {
  using B = ColumnBinder<ShopCfg>;
  static constexpr ColumnDef<ShopCfg> kColumns[] = {
      B::Col<&ShopCfg::ID>("ID"),
      B::Col<&ShopCfg::Name>("Name"),
      B::Col<&ShopCfg::Desc>("Desc"),
      B::Col<&ShopCfg::Icon>("Icon"),
      B::Col<&ShopCfg::Page>("Page"),
      B::Col<&ShopCfg::CurrencyType>("CurrencyType"),
      B::Col<&ShopCfg::Price>("Price"),
      B::Col<&ShopCfg::PayId>("PayId"),
      B::Col<&ShopCfg::ItemType>("ItemType"),
      B::Col<&ShopCfg::Value>("Value"),
      B::Col<&ShopCfg::Limit>("Limit"),
      B::Col<&ShopCfg::PricePlus>("PricePlus"),
      B::Col<&ShopCfg::Value2>("Value2"),
      B::Col<&ShopCfg::FirstDouble>("FirstDouble"),
  };
  return kColumns;
}

// The class and the binder use the spelling Traning, so a search for these records has to use it
// too.
std::span<const ColumnDef<TraningCfg>> TraningCfg::Columns() {
  using B = ColumnBinder<TraningCfg>;
  static constexpr ColumnDef<TraningCfg> kColumns[] = {
      B::Col<&TraningCfg::ID>("ID"),       B::Col<&TraningCfg::Property>("Property"),
      B::Col<&TraningCfg::Value>("Value"), B::Col<&TraningCfg::Level>("Level"),
      B::Col<&TraningCfg::Price>("Price"), B::Col<&TraningCfg::Group>("Group"),
  };
  return kColumns;
}

// Order is a data column of its own and has no bearing on the order of the entries in this list.
std::span<const ColumnDef<TraningGroupCfg>> TraningGroupCfg::Columns() {
  using B = ColumnBinder<TraningGroupCfg>;
  static constexpr ColumnDef<TraningGroupCfg> kColumns[] = {
      B::Col<&TraningGroupCfg::ID>("ID"),
      B::Col<&TraningGroupCfg::Name>("Name"),
      B::Col<&TraningGroupCfg::Desc>("Desc"),
      B::Col<&TraningGroupCfg::Icon>("Icon"),
      B::Col<&TraningGroupCfg::UnlockChapter>("UnlockChapter"),
      B::Col<&TraningGroupCfg::Order>("Order"),
  };
  return kColumns;
}

}  // namespace vornel
