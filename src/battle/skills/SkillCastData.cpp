/*
 * Fills and empties the record of one cast, working out its total time and drawing its animation
 * variant. The variant bags outlive both Setup and Clear, so a skill's variants keep rotating from
 * cast to cast.
 */
#include "battle/skills/SkillCastData.h"

#include "battle/skills/SkillTypeExtensions.h"
#include "battle/units/Role.h"
#include "data/config/BattleConfigs.h"

#include <cstdint>

namespace vornel {

int SkillCastData::RecoverTime(const Role* role, const SkillCfg* cfg) {
  if (cfg == nullptr || role == nullptr) return 0;
  const std::int64_t recover =
      static_cast<std::int64_t>(cfg->RecoverTime) + (role->Camp == Camp::enemy ? cfg->AIDelay : 0);
  // Speed is in thousandths: a recovery of 600 with a bonus of 250 gives 600 * 1000 / 1250 = 480
  // ms. The 64-bit type keeps the product from overflowing.
  const std::int64_t speed =
      1000 +
      static_cast<std::int64_t>(role->Properties().GetProperty(PropertyTypes::Attack_Speed_Plus));
  // A speed malus of -100 % or worse would divide by zero or flip the sign: no recovery.
  if (speed <= 0) return 0;
  return static_cast<int>(recover * 1000 / speed);
}

void SkillCastData::Setup(const Role* source, int source_uid, int target_uid, int skill_id,
                          const SkillCfg* cfg) {
  sourceUID = source_uid;
  targetUID = target_uid;
  skillID = skill_id;
  skillCfg = cfg;
  sequenceIndex = -1;
  isAttackPrenoticed = false;
  isExpend = false;
  totalTime = (cfg != nullptr ? cfg->PrepareTime : 0) + RecoverTime(source, cfg);
  isCharging =
      cfg != nullptr && (SkillTypeExtensions::Contains(cfg->skillType, SkillTypes::Block) ||
                         SkillTypeExtensions::Contains(cfg->skillType, SkillTypes::Charge));
  chargeTime = 0;
  timer = 0;
  auto bag = RdDatas.find(skill_id);
  // The bag takes its variant count from the first Setup of a skill id; later ones reuse it.
  if (bag == RdDatas.end()) {
    bag = RdDatas.emplace(skill_id, SkillRdData(cfg != nullptr ? cfg->Rd : 0)).first;
  }
  bag->second.Draw();
}

// Source and target ids stay as they were; HasSkill turns false because skillCfg is null.
void SkillCastData::Clear() {
  skillID = -1;
  sequenceIndex = -1;
  chargeTime = -1;
  totalTime = -1;
  timer = -1;
  skillCfg = nullptr;
  isExpend = false;
  isCharging = false;
  isArmor = false;
  isAttackPrenoticed = false;
}

int SkillCastData::Variant() const {
  const auto bag = RdDatas.find(skillID);
  return bag == RdDatas.end() ? 0 : bag->second.Rd;
}

}  // namespace vornel
