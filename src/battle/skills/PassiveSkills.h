#pragma once

namespace vornel {

class Role;

// Applies passive skills (the PassiveSkillCfg table) to a role, for the whole battle.
struct PassiveSkills {
  // ChangeProperty: ModifyBaseData(ValuesT[k], Values[k]) for each k; ChangePropertyPerc: the
  // same with ModifyPrecData; AddBuff: buff ValuesT[0] with its configured life, then the
  // buff's SetValue(Values). An unknown id does nothing; mismatched lists apply the pairs
  // they have and log the skill id.
  static void Apply(Role& role, int skillID);
};

}  // namespace vornel
