#pragma once

#include "battle/skills/SkillRdData.h"

#include <map>

namespace vornel {

class Role;
class SkillCfg;

// One cast of a skill. Each skill caster owns two: the current cast and the queued one.
// Times in milliseconds of logic time.
class SkillCastData {
 public:
  // Recovery after the wind-up: (RecoverTime + AIDelay for enemies) * 1000 /
  // (1000 + Attack_Speed_Plus), truncated; 0 without a config or a role.
  static int RecoverTime(const Role* role, const SkillCfg* cfg);

  // Fills the cast for (source, target, skill) and draws the skill's next variant. `source`
  // may be null (no recovery time then).
  void Setup(const Role* source, int source_uid, int target_uid, int skill_id, const SkillCfg* cfg);
  // Empties the cast; the variant bags stay.
  void Clear();

  bool HasSkill() const { return skillCfg != nullptr; }
  // chargeTime + timer: how long the cast has been held and wound up.
  int activeTime() const { return chargeTime + timer; }
  // The variant drawn for this cast (0 without a bag).
  int Variant() const;

  int sourceUID = -1;
  int targetUID = -1;
  int skillID = -1;
  const SkillCfg* skillCfg = nullptr;
  int sequenceIndex = -1;
  bool isExpend = false;
  bool isCharging = false;
  bool isArmor = false;
  int chargeTime = -1;
  int totalTime = -1;
  int timer = -1;
  bool isAttackPrenoticed = false;
  std::map<int, SkillRdData> RdDatas;
};

}  // namespace vornel
