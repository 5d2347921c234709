/*
 * Lays out the campaign tables as ordered column lists, from which the shared record base parses
 * each line. An entry pairs a label with a fill routine chosen at compile time from the member's
 * type. A new column has to be inserted at the position it has in the data, since every later
 * entry then reads one cell further along. Data lines with more cells than entries are accepted
 * and the surplus is ignored, while shorter ones throw.
 */
#include "data/config/CampaignConfigs.h"

namespace vornel {

std::span<const ColumnDef<ChapterCfg>> ChapterCfg::Columns() {
  using B = ColumnBinder<ChapterCfg>;
  // SweepTickets starts at 1 in the record, but that is no fallback for a missing cell: a line of
  // 13 cells throws before any field is filled.
  static constexpr ColumnDef<ChapterCfg> kColumns[] = {
      B::Col<&ChapterCfg::ID>("ID"),
      B::Col<&ChapterCfg::Name>("Name"),
      B::Col<&ChapterCfg::Desc>("Desc"),
      B::Col<&ChapterCfg::Group>("Group"),
      B::Col<&ChapterCfg::Gold>("Gold"),
      B::Col<&ChapterCfg::Icon>("Icon"),
      B::Col<&ChapterCfg::Map>("Map"),
      B::Col<&ChapterCfg::MapBlocks>("MapBlocks"),
      B::Col<&ChapterCfg::FirstCoins>("FirstCoins"),
      B::Col<&ChapterCfg::FirstEquipType>("FirstEquipType"),
      B::Col<&ChapterCfg::FirstEquipCount>("FirstEquipCount"),
      B::Col<&ChapterCfg::FirstDifEquip>("FirstDifEquip"),
      B::Col<&ChapterCfg::FirstDifCount>("FirstDifCount"),
      B::Col<&ChapterCfg::SweepTickets>("SweepTickets"),
  };
  return kColumns;
}

std::span<const ColumnDef<ChapterChoiceCfg>> ChapterChoiceCfg::Columns() {
  using B = ColumnBinder<ChapterChoiceCfg>;
  // Type and Value are both plain integers, so exchanging these two entries would raise no error.
  static constexpr ColumnDef<ChapterChoiceCfg> kColumns[] = {
      B::Col<&ChapterChoiceCfg::ID>("ID"),
      B::Col<&ChapterChoiceCfg::Desc>("Desc"),
      B::Col<&ChapterChoiceCfg::ResultDesc>("ResultDesc"),
      B::Col<&ChapterChoiceCfg::Icon>("Icon"),
      B::Col<&ChapterChoiceCfg::Type>("Type"),
      B::Col<&ChapterChoiceCfg::Value>("Value"),
  };
  return kColumns;
}

std::span<const ColumnDef<ChapterEventCfg>> ChapterEventCfg::Columns() {
  using B = ColumnBinder<ChapterEventCfg>;
  // Icon comes before Desc here, the reverse of ChapterCfg, so the entries can't be copied from
  // one table to the other.
  static constexpr ColumnDef<ChapterEventCfg> kColumns[] = {
      B::Col<&ChapterEventCfg::ID>("ID"),           B::Col<&ChapterEventCfg::Name>("Name"),
      B::Col<&ChapterEventCfg::Icon>("Icon"),       B::Col<&ChapterEventCfg::Desc>("Desc"),
      B::Col<&ChapterEventCfg::Choices>("Choices"),
  };
  return kColumns;
}

std::span<const ColumnDef<ChapterLevelCfg>> ChapterLevelCfg::Columns() {
  using B = ColumnBinder<ChapterLevelCfg>;
  // TalentPool is a list packed into the single cell 2; its elements don't count as columns.
  static constexpr ColumnDef<ChapterLevelCfg> kColumns[] = {
      B::Col<&ChapterLevelCfg::ID>("ID"),
      B::Col<&ChapterLevelCfg::Exp>("Exp"),
      B::Col<&ChapterLevelCfg::TalentPool>("TalentPool"),
  };
  return kColumns;
}

std::span<const ColumnDef<WaveCfg>> WaveCfg::Columns() {
  using B = ColumnBinder<WaveCfg>;
  // Type is the strict enum column of this table. Gold is a list by difficulty, unlike the single
  // number in ChapterCfg.
  static constexpr ColumnDef<WaveCfg> kColumns[] = {
      B::Col<&WaveCfg::ID>("ID"),
      B::Col<&WaveCfg::Chapter>("Chapter"),
      B::Col<&WaveCfg::Monster>("Monster"),
      B::Col<&WaveCfg::Type>("Type"),
      B::Col<&WaveCfg::Gold>("Gold"),
      B::Col<&WaveCfg::Exp>("Exp"),
      B::Col<&WaveCfg::DropList>("DropList"),
      B::Col<&WaveCfg::DropCount>("DropCount"),
      B::Col<&WaveCfg::EventPool>("EventPool"),
      B::Col<&WaveCfg::StartD>("StartD"),
      B::Col<&WaveCfg::DeadD>("DeadD"),
      B::Col<&WaveCfg::EndD>("EndD"),
      B::Col<&WaveCfg::OtherD>("OtherD"),
  };
  return kColumns;
}

std::span<const ColumnDef<DialogueCfg>> DialogueCfg::Columns() {
  using B = ColumnBinder<DialogueCfg>;
  // The group run after the line (Func, Value, Strs) fills cells 3 to 5, and the group run before
  // it (FuncF, ValueF, StrsF) cells 6 to 8, so file order is not execution order.
  static constexpr ColumnDef<DialogueCfg> kColumns[] = {
      B::Col<&DialogueCfg::ID>("ID"),       B::Col<&DialogueCfg::Camp>("Camp"),
      B::Col<&DialogueCfg::Desc>("Desc"),   B::Col<&DialogueCfg::Func>("Func"),
      B::Col<&DialogueCfg::Value>("Value"), B::Col<&DialogueCfg::Strs>("Strs"),
      B::Col<&DialogueCfg::FuncF>("FuncF"), B::Col<&DialogueCfg::ValueF>("ValueF"),
      B::Col<&DialogueCfg::StrsF>("StrsF"),
  };
  return kColumns;
}

std::span<const ColumnDef<DialogueGroupCfg>> DialogueGroupCfg::Columns() {
  using B = ColumnBinder<DialogueGroupCfg>;
  // TriggerType is declared as int, so its cell gets the ordinary integer rule although it holds
  // an enum's value.
  static constexpr ColumnDef<DialogueGroupCfg> kColumns[] = {
      B::Col<&DialogueGroupCfg::ID>("ID"),
      B::Col<&DialogueGroupCfg::List>("List"),
      B::Col<&DialogueGroupCfg::Count>("Count"),
      B::Col<&DialogueGroupCfg::Change>("Change"),
      B::Col<&DialogueGroupCfg::TriggerType>("TriggerType"),
      B::Col<&DialogueGroupCfg::TriggerCount>("TriggerCount"),
      B::Col<&DialogueGroupCfg::ChapterReset>("ChapterReset"),
  };
  return kColumns;
}

std::span<const ColumnDef<MapBlockCfg>> MapBlockCfg::Columns() {
  using B = ColumnBinder<MapBlockCfg>;
  // Length is a float and so takes the float rule, unlike the integer measures in thousandths used
  // by the role and model tables.
  static constexpr ColumnDef<MapBlockCfg> kColumns[] = {
      B::Col<&MapBlockCfg::ID>("ID"),
      B::Col<&MapBlockCfg::Model>("Model"),
      B::Col<&MapBlockCfg::Length>("Length"),
  };
  return kColumns;
}

}  // namespace vornel
