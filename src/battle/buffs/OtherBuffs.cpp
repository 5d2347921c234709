/*
 * Buffs that hook into battle actions or the run's gold, followed by kinds that mostly just store
 * configured numbers. The hooking kinds subscribe in InitBuff and unsubscribe in Clear, and their
 * handlers first drop a missing payload, a removed buff or an action that concerns the wrong unit.
 * The phase decides what a handler can do: poise amounts are changed in Pre, a death is called off
 * in Validate, and healing follows a death in Eff. ExtraGoldBuff subscribes to nothing and instead
 * pairs an addition on init with a subtraction on clear.
 */
#include "battle/buffs/OtherBuffs.h"

#include "battle/actions/Action.h"
#include "battle/actions/DeadAction.h"
#include "battle/actions/PoiseDamageAction.h"
#include "battle/buffs/IRunBonus.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "campaign/LevelEventSystem.h"
#include "core/IContainer.h"
#include "engine/Log.h"

namespace marrowKite::battle {

using corvid::AI::NotificationHandler;
using vornel::PropertyTypes;

namespace {

// A list shorter than the buff expects reads as 0, so {200} gives DamageAddBuff a Rate of 200 and
// a BuffId of 0.
int ValueAt(const std::vector<int>& values, std::size_t index) {
  return index < values.size() ? values[index] : 0;
}

}  // namespace

// ---- DefensePoiseBuff ----

void DefensePoiseBuff::InitBuff() {
  BaseBuff::InitBuff();
  Observe(ActionHelper<PoiseDamageAction>::Pre(),
          NotificationHandler(this, &DefensePoiseBuff::OnPoisePre));
}

void DefensePoiseBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  // The handler is built anew from the same object and method as in InitBuff; the two calls must
  // keep naming the same pair and phase, or the subscription would outlive the buff's effect.
  Unobserve(ActionHelper<PoiseDamageAction>::Pre(),
            NotificationHandler(this, &DefensePoiseBuff::OnPoisePre));
}

void DefensePoiseBuff::OnPoisePre(int, vornel::ObjectRef payload) {
  PoiseDamageAction* action = payload.Get<PoiseDamageAction>();
  if (action == nullptr || IsRemoved || action->targetUID != m_owner->UID) return;
  if (action->Type != ePoiseDamageType::Block) return;
  const int before = action->poiseDamage;
  // Subtracting the truncated half leaves the odd point in the damage: 7 becomes 7 - 3 = 4, and 1
  // stays 1.
  action->poiseDamage = before - before / 2;
  engine::Log::Info("原伤害 {}", before);
  engine::Log::Info("实际伤害 {}", action->poiseDamage);
}

// ---- RockBuff ----

void RockBuff::InitBuff() {
  BaseBuff::InitBuff();
  Observe(ActionHelper<PoiseDamageAction>::Pre(), NotificationHandler(this, &RockBuff::OnPoisePre));
}

void RockBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<PoiseDamageAction>::Pre(),
            NotificationHandler(this, &RockBuff::OnPoisePre));
}

void RockBuff::OnPoisePre(int, vornel::ObjectRef payload) {
  PoiseDamageAction* action = payload.Get<PoiseDamageAction>();
  if (action == nullptr || IsRemoved || action->sourceUID != m_owner->UID) return;
  if (action->Type != ePoiseDamageType::Block && action->Type != ePoiseDamageType::Hit) return;
  // Multiplying before dividing keeps the fraction until the end: 15 gains 45 / 10 = 4 and becomes
  // 19, while amounts of 1 to 3 gain nothing.
  action->poiseDamage += action->poiseDamage * 3 / 10;
}

// ---- KillHealBuff ----

void KillHealBuff::SetValue(const std::vector<int>& values) {
  Rate = ValueAt(values, 0);
}

void KillHealBuff::InitBuff() {
  BaseBuff::InitBuff();
  Observe(ActionHelper<DeadAction>::Eff(), NotificationHandler(this, &KillHealBuff::OnDeadEff));
}

void KillHealBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<DeadAction>::Eff(), NotificationHandler(this, &KillHealBuff::OnDeadEff));
}

void KillHealBuff::OnDeadEff(int, vornel::ObjectRef payload) {
  DeadAction* action = payload.Get<DeadAction>();
  // The action's source is the role that dies, as in RebornBuff, so the owner's own death is the
  // one skipped.
  if (action == nullptr || IsRemoved || action->sourceUID == m_owner->UID) return;
  const float p = static_cast<float>(Rate) / 1000.0f;
  const float max =
      static_cast<float>(m_owner->Properties().GetProperty(PropertyTypes::Health_Point));
  // The cast drops the fraction: a Rate of 50 with 1230 max health gives 61.5, which heals 61.
  HealOwner(static_cast<int>(p * max));
}

// ---- RebornBuff ----

int* RebornBuff::RestartTime() const {
  // Each missing link on the way to the run's data yields nullptr, which callers must check. The
  // pointer leads into that data itself, so a decrement through it spends the run's own revival.
  if (m_unitSystem == nullptr || m_unitSystem->Container() == nullptr) return nullptr;
  auto* events = m_unitSystem->Container()->GetAspect<vornel::LevelEventSystem>();
  if (events == nullptr || events->Data() == nullptr) return nullptr;
  return &events->Data()->RestartTime;
}

void RebornBuff::InitBuff() {
  BaseBuff::InitBuff();
  const int* left = RestartTime();
  if (left == nullptr || *left <= 0) {
    // With no revival to spend the buff ends here, before it shows its bar or subscribes.
    Clear(false);
    return;
  }
  FreshBar(1.0f, true);
  Observe(ActionHelper<DeadAction>::Validate(),
          NotificationHandler(this, &RebornBuff::OnDeadValidate));
}

void RebornBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<DeadAction>::Validate(),
            NotificationHandler(this, &RebornBuff::OnDeadValidate));
}

void RebornBuff::OnDeadValidate(int, vornel::ObjectRef payload) {
  DeadAction* action = payload.Get<DeadAction>();
  if (action == nullptr || IsRemoved || action->sourceUID != m_owner->UID) return;
  int* left = RestartTime();
  // The count is looked up again because it may have run out since InitBuff; the death then goes
  // ahead.
  if (left == nullptr || *left <= 0) return;
  // Clearing the flag during validation is what cancels the death; the lines after it restore
  // health to the full property value.
  action->verified = false;
  vornel::Propertys& p = m_owner->Properties();
  p.SetDynamicProperty(PropertyTypes::Health_Point, p.GetProperty(PropertyTypes::Health_Point));
  FirstVfxOn(*m_owner);
  FirstAudio();
  --*left;
  m_owner->Reset();
  // One rescue ends the buff, so a later death finds no handler of it.
  Clear(false);
}

// ---- ExtraGoldBuff ----

void ExtraGoldBuff::Apply(int amount) {
  if (m_owner == nullptr || m_owner->Camp != vornel::Camp::player) return;
  if (m_unitSystem == nullptr || m_unitSystem->Container() == nullptr) return;
  auto* bonus =
      dynamic_cast<vornel::IRunBonus*>(m_unitSystem->Container()->FindAspect("LevelEventSystem"));
  if (bonus != nullptr) bonus->AddExtraGold(amount);
}

void ExtraGoldBuff::InitBuff() {
  BaseBuff::InitBuff();
  // The flag makes a repeated InitBuff add the bonus once, and lets Clear take back only what was
  // applied, even if it runs twice.
  if (!m_applied) {
    m_applied = true;
    Apply(Bonus);
  }
}

void ExtraGoldBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  if (m_applied) {
    m_applied = false;
    Apply(-Bonus);
  }
}

// ---- Marker kinds ----

void CurseBuff::SetBaseValue(const std::vector<int>& values) {
  Rate = ValueAt(values, 0);
}

void DamageAddBuff::SetValue(const std::vector<int>& values) {
  Rate = ValueAt(values, 0);
  BuffId = ValueAt(values, 1);
}

void FireBuff::SetBaseValue(const std::vector<int>& values) {
  Rate = ValueAt(values, 0);
}

void FireBuff::UpdateLogic(int deltaTime) {
  BaseBuff::UpdateLogic(deltaTime);
  m_counter += deltaTime;
  // Subtracting the period rather than zeroing keeps the remainder: 990 + 33 = 1023 leaves 23.
  if (m_counter >= Period) m_counter -= Period;
}

void GhostBuff::SetValue(const std::vector<int>& values) {
  Dodge = ValueAt(values, 0);
  MagicalPlus = ValueAt(values, 1);
}

void HeavyWeaponBuff::SetValue(const std::vector<int>& values) {
  PoiseDamageRate = ValueAt(values, 0);
}

void RustyWeaponEffectBuff::SetBaseValue(const std::vector<int>& values) {
  Rate = ValueAt(values, 0);
}

void SkeletonBuff::SetValue(const std::vector<int>& values) {
  MagicalRes = ValueAt(values, 0);
  CriticalModder = ValueAt(values, 1);
}

}  // namespace marrowKite::battle
