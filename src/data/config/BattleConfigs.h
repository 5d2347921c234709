#pragma once

// Records of the battle tables: buffs, skills, passive skills, roles, monsters and models.
// Fields are in column order; column 0 is `ID`. Records are shared and read-only once loaded.

#include <span>
#include <string>
#include <vector>

#include "data/config/ColumnBinding.h"
#include "data/config/ConfigEnums.h"

namespace vornel {

class BuffCfg : public ConfigRecord<BuffCfg> {
 public:
  std::string Name;
  std::string Group;  // a role holds at most one buff per group
  std::string Class;  // buff behaviour class name
  int Life = 0;       // seconds; 0 or less: permanent
  std::vector<int> BaseValues;
  std::string StartVFX;  // empty: none
  BindPoints StartVfxPoint = BindPoints::point_none;
  std::string VFX;  // empty: none
  BindPoints VfxPoint = BindPoints::point_none;
  std::vector<std::string> VFXs;
  std::vector<std::string> Audios;
  std::string MsgObj;  // asset path of the status-screen notice; empty: none

  static std::span<const ColumnDef<BuffCfg>> Columns();
};

class SkillCfg : public ConfigRecord<SkillCfg> {
 public:
  std::string Name;
  std::string Desc;
  std::string Handler;  // skill handler class name
  SkillTypes skillType = SkillTypes{0};
  int Damage = 0;                    // per cent of the attacker's attack
  std::string CastTrigger;           // empty: none
  int Rd = 0;                        // animation variants; 0 or less: variant 0 only
  std::vector<std::string> CastVFX;  // per variant, may be shorter
  std::vector<std::string> CastSE;   // per variant
  int PrepareTime = 0;               // ms
  int RecoverTime = 0;               // ms
  int AIDelay = 0;                   // ms, enemies only
  std::string HitVFX;
  std::vector<std::string> HitSE;  // per variant
  std::vector<int> AtkCount;       // indexed by MonsterCfg.Type

  static std::span<const ColumnDef<SkillCfg>> Columns();
};

class PassiveSkillCfg : public ConfigRecord<PassiveSkillCfg> {
 public:
  int Name = 0;  // text id
  int Desc = 0;  // text id
  std::string Icon;
  PassiveSkillTypes Type = PassiveSkillTypes::ChangeProperty;
  std::vector<int> Values;
  std::vector<int> ValuesT;  // property types, or the buff id for AddBuff
  int ADplus = 0;            // improved version offered for an ad; 0: none

  static std::span<const ColumnDef<PassiveSkillCfg>> Columns();
};

class RoleCfg : public ConfigRecord<RoleCfg> {
 public:
  int Name = 0;    // text id
  int Desc = 0;    // text id
  int Volume = 0;  // body size, thousandths of a unit
  int Weapon = 0;  // EquipmentCfg id
  RoleTypes RoleType = RoleTypes::Human;
  int Hp = 0;
  int Atk = 0;
  int Def = 0;
  int Defm = 0;
  int Blk = 0;
  int BlockSkill = 0;             // SkillCfg id
  std::vector<int> AttackSkill;   // SkillCfg ids
  std::vector<int> PassiveSkill;  // PassiveSkillCfg ids
  int HurtStaggerTime = 0;        // ms
  int BlockStaggerTime = 0;       // ms
  int BreakStaggerTime = 0;       // ms
  std::vector<int> Model;         // ModelCfg ids by model variant
  std::string Icon;
  bool ShowUp = false;

  static std::span<const ColumnDef<RoleCfg>> Columns();
};

class MonsterCfg : public ConfigRecord<MonsterCfg> {
 public:
  int Type = 0;             // monster class, index into SkillCfg.AtkCount
  std::vector<int> RoleID;  // RoleCfg ids, one drawn per appearance
  int Hp = 0;
  int Atk = 0;
  int Def = 0;
  int Defm = 0;
  int Blk = 0;
  int Cri = 0;
  int Dodge = 0;
  std::vector<int> WaitTime;  // [min, max) ms
  int MaxAtkCount = 0;
  std::vector<int> PassiveSkills;  // PassiveSkillCfg ids

  static std::span<const ColumnDef<MonsterCfg>> Columns();
};

class ModelCfg : public ConfigRecord<ModelCfg> {
 public:
  std::string Model;     // asset path
  int Scale = 0;         // thousandths
  std::string Material;  // asset path; empty: none

  static std::span<const ColumnDef<ModelCfg>> Columns();
};

}  // namespace vornel
