/*
 * Applies the effect phase of damage and poise-damage actions to their target role. OnStart
 * registers one handler for each action type on the unit system's dispatcher, and OnDestroy
 * removes both. The damage handler works out the final amount with FinalDamage, takes it from the
 * target's health and sends the number to be shown; the poise handler uses the amount as
 * submitted. Both drop an action whose target has left the battle.
 */
#include "battle/actions/DamageSystem.h"

#include "battle/actions/DamageAction.h"
#include "battle/actions/PoiseDamageAction.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "core/IContainer.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "engine/Log.h"

#include <algorithm>
#include <string>

namespace vornel {

using marrowKite::battle::ActionHelper;
using marrowKite::battle::DamageAction;
using marrowKite::battle::eDamageType;
using marrowKite::battle::PoiseDamageAction;

namespace {

// Floating-text kinds of the battle information screen.
constexpr int kInfoPhysical = 2;
constexpr int kInfoCritical = 4;
constexpr int kInfoMagical = 5;
constexpr int kInfoReal = 6;

// The order matters: real damage keeps its own kind even when critical, and a critical magical hit
// is shown as critical, not magical.
int InfoKind(const DamageAction& action) {
  if (action.DamageType == eDamageType::Real) return kInfoReal;
  if (action.isCritical) return kInfoCritical;
  if (action.DamageType == eDamageType::Magical) return kInfoMagical;
  return kInfoPhysical;
}

}  // namespace

void DamageSystem::OnStart() {
  m_unitSystem = Container()->GetAspect<UnitSystem>();
  if (m_unitSystem == nullptr || m_unitSystem->Dispatcher() == nullptr) {
    engine::Log::Error("DamageSystem: the battle has no started unit system; damage does nothing");
    return;
  }
  // One flag covers both observers, so they are added and removed as a pair and a repeated start
  // adds nothing.
  if (m_observing) return;
  m_unitSystem->Dispatcher()->AddObserver(
      corvid::AI::NotificationHandler(this, &DamageSystem::OnDamageEffect),
      ActionHelper<DamageAction>::Eff());
  m_unitSystem->Dispatcher()->AddObserver(
      corvid::AI::NotificationHandler(this, &DamageSystem::OnPoiseDamageEffect),
      ActionHelper<PoiseDamageAction>::Eff());
  m_observing = true;
}

void DamageSystem::OnDestroy() {
  if (!m_observing) return;
  m_observing = false;
  if (m_unitSystem == nullptr || m_unitSystem->Dispatcher() == nullptr) return;
  m_unitSystem->Dispatcher()->RemoveObserver(
      corvid::AI::NotificationHandler(this, &DamageSystem::OnDamageEffect),
      ActionHelper<DamageAction>::Eff());
  m_unitSystem->Dispatcher()->RemoveObserver(
      corvid::AI::NotificationHandler(this, &DamageSystem::OnPoiseDamageEffect),
      ActionHelper<PoiseDamageAction>::Eff());
}

int DamageSystem::FinalDamage(const DamageAction& action, const Role* source, const Role& target) {
  // Any other type, such as real damage, passes by defence, resistance and bonus alike.
  if (action.DamageType != eDamageType::Phisical && action.DamageType != eDamageType::Magical) {
    return std::max(action.damage, 1);
  }
  const bool physical = action.DamageType == eDamageType::Phisical;
  const Propertys& defender = target.Properties();
  const int defence = defender.GetProperty(physical ? PropertyTypes::Defense_Point
                                                    : PropertyTypes::Magical_Defense_Point);
  const int resistance =
      defender.GetProperty(physical ? PropertyTypes::Phisical_Resis : PropertyTypes::Magical_Resis);
  // A source that has left the battle (a delayed buff damage after its owner was removed)
  // lends no bonus: the damage still lands, as if the bonus were 0.
  const int plus =
      source != nullptr
          ? source->Properties().GetProperty(physical ? PropertyTypes::Phisical_Damage_Plus
                                                      : PropertyTypes::Magical_Damage_Plus)
          : 0;
  // Bonus and resistance are thousandths that offset each other: 100 plus against 50 resistance
  // gives 1050. The lower bound keeps the factor positive when resistance exceeds 1000, so its
  // sign cannot flip the product.
  const long long factor = std::clamp<long long>(1000LL + plus - resistance, 1, 9999);
  // Defence is subtracted before scaling: 100 damage against 20 defence at 1050 gives 84000, which
  // ends as 84.
  const long long product = factor * (static_cast<long long>(action.damage) - defence);
  // Catches results below one point and also the zero or negative product left when defence
  // reaches or exceeds the damage.
  if (product < 1000) return 1;
  // A factor of up to 9999 can lift a large damage beyond int, so the quotient is capped before
  // the cast.
  return static_cast<int>(std::min<long long>(product / 1000, 0x7fffffff));
}

void DamageSystem::OnDamageEffect(int sender, ObjectRef payload) {
  (void)sender;
  const DamageAction* action = payload.Get<DamageAction>();
  if (action == nullptr || m_unitSystem == nullptr) return;
  Role* target = m_unitSystem->GetRoleByID(action->targetUID);
  if (target == nullptr) return;  // the target is gone: nothing to hurt
  // May be null, which FinalDamage accepts; the target was checked above because it must exist.
  const Role* source = m_unitSystem->GetRoleByID(action->sourceUID);
  const int final = FinalDamage(*action, source, *target);
  // FinalDamage returns at least 1, so this change always lowers health and the text sent below
  // never shows zero.
  target->Properties().ChangeDynamicProperty(PropertyTypes::Health_Point, -final);

  MsgData* info = MsgData::Obtain();
  info->arg1 = InfoKind(*action);
  info->msg1 = "-";
  info->msg1 += std::to_string(final);
  info->data = target->BindPoint(BindPoints::point_body);
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_SHOW_INFO, info);
}

void DamageSystem::OnPoiseDamageEffect(int sender, ObjectRef payload) {
  (void)sender;
  const PoiseDamageAction* action = payload.Get<PoiseDamageAction>();
  if (action == nullptr || m_unitSystem == nullptr) return;
  Role* target = m_unitSystem->GetRoleByID(action->targetUID);
  if (target == nullptr) return;
  target->Properties().ChangeDynamicProperty(PropertyTypes::Poise_Point, -action->poiseDamage);
  // Runs for each poise action that finds its target, even one whose amount is 0.
  target->ResetPoiseRecover();
}

}  // namespace vornel
