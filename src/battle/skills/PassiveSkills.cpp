/*
 * Looks a passive skill up in the config table and writes its effect straight into the role,
 * either as property changes or as a buff. Nothing records that a skill was applied, so a second
 * call applies it again.
 */
#include "battle/skills/PassiveSkills.h"

#include "battle/buffs/BaseBuff.h"
#include "battle/units/Role.h"
#include "data/config/BattleConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/Log.h"

#include <algorithm>

namespace vornel {

void PassiveSkills::Apply(Role& role, int skillID) {
  const PassiveSkillCfg* cfg = ConfigManager::GetConfigByID<PassiveSkillCfg>(skillID);
  if (cfg == nullptr) return;
  switch (cfg->Type) {
    case PassiveSkillTypes::ChangeProperty:
    case PassiveSkillTypes::ChangePropertyPerc: {
      if (cfg->ValuesT.size() != cfg->Values.size()) {
        engine::Log::Error("PassiveSkillCfg {}: {} property types but {} values", skillID,
                           cfg->ValuesT.size(), cfg->Values.size());
      }
      // Pairs are matched by index up to the shorter list: three types with two values change two
      // properties, and the third type is ignored.
      const std::size_t n = std::min(cfg->ValuesT.size(), cfg->Values.size());
      for (std::size_t k = 0; k < n; ++k) {
        const auto type = static_cast<PropertyTypes>(cfg->ValuesT[k]);
        if (cfg->Type == PassiveSkillTypes::ChangeProperty) {
          role.Properties().ModifyBaseData(type, cfg->Values[k]);
        } else {
          role.Properties().ModifyPrecData(type, cfg->Values[k]);
        }
      }
      return;
    }
    case PassiveSkillTypes::AddBuff: {
      if (cfg->ValuesT.empty()) {
        engine::Log::Error("PassiveSkillCfg {}: ValuesT holds no buff id", skillID);
        return;
      }
      // Only the first id is used, while the buff receives the whole value list. A null buff is
      // skipped.
      if (marrowKite::battle::BaseBuff* buff = role.AddBuff(cfg->ValuesT[0])) {
        buff->SetValue(cfg->Values);
      }
      return;
    }
  }
}

}  // namespace vornel
