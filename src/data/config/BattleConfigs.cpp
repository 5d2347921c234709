/*
 * Ties the columns of the battle tables to record fields, so that one text line can fill one
 * record. ConfigRecord's FillData passes the list from Columns() to FillColumns, which splits the
 * line at '|' and hands cell k to entry k. Position alone decides which field a cell reaches; the
 * quoted names serve messages. The reading rule follows from the field's type in the header, so
 * changing that type changes how its cells are parsed with no edit here.
 */
#include "data/config/BattleConfigs.h"

namespace vornel {

std::span<const ColumnDef<BuffCfg>> BuffCfg::Columns() {
  using B = ColumnBinder<BuffCfg>;
  // Static storage keeps the array alive after the return, which the span needs because it only
  // points at the entries. With 13 entries, a line of 12 cells throws a ConfigError that names
  // MsgObj, column 12.
  static constexpr ColumnDef<BuffCfg> kColumns[] = {
      B::Col<&BuffCfg::ID>("ID"),
      B::Col<&BuffCfg::Name>("Name"),
      B::Col<&BuffCfg::Group>("Group"),
      B::Col<&BuffCfg::Class>("Class"),
      B::Col<&BuffCfg::Life>("Life"),
      B::Col<&BuffCfg::BaseValues>("BaseValues"),
      B::Col<&BuffCfg::StartVFX>("StartVFX"),
      B::Col<&BuffCfg::StartVfxPoint>("StartVfxPoint"),
      B::Col<&BuffCfg::VFX>("VFX"),
      B::Col<&BuffCfg::VfxPoint>("VfxPoint"),
      B::Col<&BuffCfg::VFXs>("VFXs"),
      B::Col<&BuffCfg::Audios>("Audios"),
      B::Col<&BuffCfg::MsgObj>("MsgObj"),
  };
  return kColumns;
}

std::span<const ColumnDef<SkillCfg>> SkillCfg::Columns() {
  using B = ColumnBinder<SkillCfg>;
  // skillType is an enum, so cell 4 is read as a strict integer and cast; a malformed number there
  // rejects the line.
  static constexpr ColumnDef<SkillCfg> kColumns[] = {
      B::Col<&SkillCfg::ID>("ID"),
      B::Col<&SkillCfg::Name>("Name"),
      B::Col<&SkillCfg::Desc>("Desc"),
      B::Col<&SkillCfg::Handler>("Handler"),
      B::Col<&SkillCfg::skillType>("skillType"),
      B::Col<&SkillCfg::Damage>("Damage"),
      B::Col<&SkillCfg::CastTrigger>("CastTrigger"),
      B::Col<&SkillCfg::Rd>("Rd"),
      B::Col<&SkillCfg::CastVFX>("CastVFX"),
      B::Col<&SkillCfg::CastSE>("CastSE"),
      B::Col<&SkillCfg::PrepareTime>("PrepareTime"),
      B::Col<&SkillCfg::RecoverTime>("RecoverTime"),
      B::Col<&SkillCfg::AIDelay>("AIDelay"),
      B::Col<&SkillCfg::HitVFX>("HitVFX"),
      B::Col<&SkillCfg::HitSE>("HitSE"),
      B::Col<&SkillCfg::AtkCount>("AtkCount"),
  };
  return kColumns;
}

std::span<const ColumnDef<PassiveSkillCfg>> PassiveSkillCfg::Columns() {
  using B = ColumnBinder<PassiveSkillCfg>;
  // Entries run left to right, then down: Icon is cell 3 and Type cell 4. Name and Desc are
  // integers here, while BuffCfg and SkillCfg read them as text.
  static constexpr ColumnDef<PassiveSkillCfg> kColumns[] = {
      B::Col<&PassiveSkillCfg::ID>("ID"),           B::Col<&PassiveSkillCfg::Name>("Name"),
      B::Col<&PassiveSkillCfg::Desc>("Desc"),       B::Col<&PassiveSkillCfg::Icon>("Icon"),
      B::Col<&PassiveSkillCfg::Type>("Type"),       B::Col<&PassiveSkillCfg::Values>("Values"),
      B::Col<&PassiveSkillCfg::ValuesT>("ValuesT"), B::Col<&PassiveSkillCfg::ADplus>("ADplus"),
  };
  return kColumns;
}

std::span<const ColumnDef<RoleCfg>> RoleCfg::Columns() {
  using B = ColumnBinder<RoleCfg>;
  // Hp to BlockSkill are neighbouring int columns, so swapping two of them still parses and
  // silently exchanges their values.
  static constexpr ColumnDef<RoleCfg> kColumns[] = {
      B::Col<&RoleCfg::ID>("ID"),
      B::Col<&RoleCfg::Name>("Name"),
      B::Col<&RoleCfg::Desc>("Desc"),
      B::Col<&RoleCfg::Volume>("Volume"),
      B::Col<&RoleCfg::Weapon>("Weapon"),
      B::Col<&RoleCfg::RoleType>("RoleType"),
      B::Col<&RoleCfg::Hp>("Hp"),
      B::Col<&RoleCfg::Atk>("Atk"),
      B::Col<&RoleCfg::Def>("Def"),
      B::Col<&RoleCfg::Defm>("Defm"),
      B::Col<&RoleCfg::Blk>("Blk"),
      B::Col<&RoleCfg::BlockSkill>("BlockSkill"),
      B::Col<&RoleCfg::AttackSkill>("AttackSkill"),
      B::Col<&RoleCfg::PassiveSkill>("PassiveSkill"),
      B::Col<&RoleCfg::HurtStaggerTime>("HurtStaggerTime"),
      B::Col<&RoleCfg::BlockStaggerTime>("BlockStaggerTime"),
      B::Col<&RoleCfg::BreakStaggerTime>("BreakStaggerTime"),
      B::Col<&RoleCfg::Model>("Model"),
      B::Col<&RoleCfg::Icon>("Icon"),
      B::Col<&RoleCfg::ShowUp>("ShowUp"),
  };
  return kColumns;
}

std::span<const ColumnDef<MonsterCfg>> MonsterCfg::Columns() {
  using B = ColumnBinder<MonsterCfg>;
  // Type is a plain int here, not an enum, so it takes the ordinary integer rule and not the
  // strict one.
  static constexpr ColumnDef<MonsterCfg> kColumns[] = {
      B::Col<&MonsterCfg::ID>("ID"),
      B::Col<&MonsterCfg::Type>("Type"),
      B::Col<&MonsterCfg::RoleID>("RoleID"),
      B::Col<&MonsterCfg::Hp>("Hp"),
      B::Col<&MonsterCfg::Atk>("Atk"),
      B::Col<&MonsterCfg::Def>("Def"),
      B::Col<&MonsterCfg::Defm>("Defm"),
      B::Col<&MonsterCfg::Blk>("Blk"),
      B::Col<&MonsterCfg::Cri>("Cri"),
      B::Col<&MonsterCfg::Dodge>("Dodge"),
      B::Col<&MonsterCfg::WaitTime>("WaitTime"),
      B::Col<&MonsterCfg::MaxAtkCount>("MaxAtkCount"),
      B::Col<&MonsterCfg::PassiveSkills>("PassiveSkills"),
  };
  return kColumns;
}

std::span<const ColumnDef<ModelCfg>> ModelCfg::Columns() {
  using B = ColumnBinder<ModelCfg>;
  // Model is text in this table, whereas the RoleCfg column of the same name is a list of ids.
  // Scale stays an integer in thousandths: a cell of 1500 means 1.5.
  static constexpr ColumnDef<ModelCfg> kColumns[] = {
      B::Col<&ModelCfg::ID>("ID"),
      B::Col<&ModelCfg::Model>("Model"),
      B::Col<&ModelCfg::Scale>("Scale"),
      B::Col<&ModelCfg::Material>("Material"),
  };
  return kColumns;
}

}  // namespace vornel
