/*
 * Turns an active attack cast into an AttackAction: it resolves both roles, copies the hit effects
 * from the skill's config, rolls dodge and critical from the roles' opposed rates, and submits the
 * action under the attacker.
 */
#include "battle/skills/AttackHandler.h"

#include "battle/actions/AttackAction.h"
#include "battle/skills/SkillCastData.h"
#include "battle/skills/SkillSystem.h"
#include "battle/skills/SkillTypeExtensions.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "data/config/BattleConfigs.h"
#include "engine/services/Random.h"

#include <algorithm>

namespace vornel {

namespace {

constexpr int MaxRollChance = 750;  // per mille, for dodge and critical

// chance = clamp(difference, 0, 750), against a uniform draw of 0 .. 999.
bool Roll(int difference) {
  // A dodge rate of 900 against an accuracy of 100 differs by 800 and is capped at 750; a negative
  // difference counts as 0.
  const int chance = std::clamp(difference, 0, MaxRollChance);
  return chance >= engine::Random::Range(0, 1000);
}

}  // namespace

void AttackHandler::OnActive() {
  if (m_castData == nullptr || m_castData->skillCfg == nullptr || m_unitSystem == nullptr ||
      m_skillSystem == nullptr) {
    return;
  }
  Role* source = m_unitSystem->GetRoleByID(m_castData->sourceUID);
  Role* target = m_unitSystem->GetRoleByID(m_castData->targetUID);
  // Every early return comes before DequeueAction, so no action is taken out and then left
  // unsubmitted.
  if (source == nullptr || target == nullptr) return;
  const SkillCfg& cfg = *m_castData->skillCfg;

  auto* action = m_skillSystem->DequeueAction<marrowKite::battle::AttackAction>();
  action->castData = m_castData;
  action->isBreakBlock = SkillTypeExtensions::Contains(cfg.skillType, SkillTypes::BreakBlock);
  const auto variant = static_cast<std::size_t>(m_castData->Variant());
  // A variant without its own sound gets an empty name; a negative one turns into a huge index
  // through the cast and fails the same check.
  action->HitVoice =
      variant < cfg.HitSE.size() ? std::string_view(cfg.HitSE[variant]) : std::string_view();
  action->HitVFX = cfg.HitVFX;

  const Propertys& attacker = source->Properties();
  const Propertys& defender = target->Properties();
  // Both rolls are always made, dodge first, so the draws stay in step.
  action->isDodge = Roll(defender.GetProperty(PropertyTypes::Dodge_Rate) -
                         attacker.GetProperty(PropertyTypes::Accuracy_Rate));
  action->isCritical = Roll(attacker.GetProperty(PropertyTypes::Critical_Rate) -
                            defender.GetProperty(PropertyTypes::Critical_ResRate));
  // Submitted last, once the flags, effects and both rolls are filled in.
  m_skillSystem->SubmitAction(source->UID, action);
}

}  // namespace vornel
