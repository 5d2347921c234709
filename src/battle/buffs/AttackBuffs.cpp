#include "battle/buffs/AttackBuffs.h"

#include "battle/actions/Action.h"
#include "battle/actions/AttackAction.h"
#include "battle/actions/BlockAction.h"
#include "battle/skills/SkillCastData.h"
#include "battle/states/RoleStates.h"
#include "battle/units/Role.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "engine/services/Random.h"

#include <algorithm>
#include <cstdint>

namespace marrowKite::battle {

using corvid::AI::NotificationHandler;
using vornel::PropertyTypes;

namespace {

int Draw() {
  return engine::Random::Range(0, 1000);
}

int SourceOf(const AttackAction& action) {
  return action.castData != nullptr ? action.castData->sourceUID : -1;
}

int TargetOf(const AttackAction& action) {
  return action.castData != nullptr ? action.castData->targetUID : -1;
}

bool Unblocked(const AttackAction& action) {
  return !action.isBlock && !action.isBlockPerfect;
}

int Value(const std::vector<int>& values, std::size_t index) {
  return index < values.size() ? values[index] : 0;
}

}  // namespace

// ---- AttackEffectBuff ----

void AttackEffectBuff::InitBuff() {
  BaseBuff::InitBuff();
  Observe(ActionHelper<AttackAction>::Pre(),
          NotificationHandler(this, &AttackEffectBuff::OnAttackPre));
}

void AttackEffectBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<AttackAction>::Pre(),
            NotificationHandler(this, &AttackEffectBuff::OnAttackPre));
}

void AttackEffectBuff::OnAttackPre(int, vornel::ObjectRef payload) {
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || IsRemoved || SourceOf(*action) != m_owner->UID) return;
  if (++m_count >= BaseCount) {
    m_count = 0;
    OnEffect(*action);
  }
}

// ---- BlockBuff ----

void BlockBuff::SetValue(const std::vector<int>& values) {
  BlockRate = Value(values, 0);
  PerfectRate = Value(values, 0) + Value(values, 1);
}

void BlockBuff::InitBuff() {
  BaseBuff::InitBuff();
  Observe(ActionHelper<AttackAction>::Validate(),
          NotificationHandler(this, &BlockBuff::OnAttackValidate));
}

void BlockBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<AttackAction>::Validate(),
            NotificationHandler(this, &BlockBuff::OnAttackValidate));
}

void BlockBuff::OnAttackValidate(int, vornel::ObjectRef payload) {
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || IsRemoved || TargetOf(*action) != m_owner->UID) return;
  if (IsBroken(*m_owner)) return;
  const int draw = Draw();
  if (BlockRate >= draw) {
    action->isBlock = true;
  } else if (PerfectRate >= draw) {
    action->isBlockPerfect = true;
  }
}

// ---- FocusBuff ----

void FocusBuff::InitBuff() {
  if (!started) m_remaining = CoolDown;
  BaseBuff::InitBuff();
  Observe(ActionHelper<AttackAction>::Pre(), NotificationHandler(this, &FocusBuff::OnAttackPre));
}

void FocusBuff::UpdateLogic(int deltaTime) {
  BaseBuff::UpdateLogic(deltaTime);
  if (IsRemoved || m_remaining <= 0) return;
  m_remaining -= deltaTime;
  FreshBar(1.0f - static_cast<float>(std::max(m_remaining, 0)) / CoolDown, m_remaining <= 0);
}

void FocusBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<AttackAction>::Pre(), NotificationHandler(this, &FocusBuff::OnAttackPre));
}

void FocusBuff::OnAttackPre(int, vornel::ObjectRef payload) {
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || IsRemoved || TargetOf(*action) != m_owner->UID) return;
  if (m_remaining > 0 || !action->isBlock || action->isBlockPerfect) return;
  action->isBlockPerfect = true;
  m_remaining = CoolDown;
  FreshBar(0.0f, false);
}

// ---- ForceAttackBuff ----

void ForceAttackBuff::SetValue(const std::vector<int>& values) {
  Rate = Value(values, 0);
}

void ForceAttackBuff::InitBuff() {
  BaseBuff::InitBuff();
  Observe(ActionHelper<AttackAction>::Pre(),
          NotificationHandler(this, &ForceAttackBuff::OnAttackPre));
}

void ForceAttackBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<AttackAction>::Pre(),
            NotificationHandler(this, &ForceAttackBuff::OnAttackPre));
}

void ForceAttackBuff::OnAttackPre(int, vornel::ObjectRef payload) {
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || IsRemoved || SourceOf(*action) != m_owner->UID) return;
  if (action->isBreakBlock || action->isBlockPerfect) return;
  if (Rate >= Draw()) action->isBlock = false;
}

// ---- ThunderBuff ----

void ThunderBuff::InitBuff() {
  if (!started) m_remaining = ChargeTime;
  BaseBuff::InitBuff();
  Observe(ActionHelper<AttackAction>::Validate(),
          NotificationHandler(this, &ThunderBuff::OnAttackValidate));
  Observe(ActionHelper<AttackAction>::Pre(), NotificationHandler(this, &ThunderBuff::OnAttackPre));
}

void ThunderBuff::UpdateLogic(int deltaTime) {
  BaseBuff::UpdateLogic(deltaTime);
  if (IsRemoved || m_remaining <= 0) return;
  m_remaining -= deltaTime;
  FreshBar(1.0f - static_cast<float>(std::max(m_remaining, 0)) / ChargeTime, m_remaining <= 0);
}

void ThunderBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<AttackAction>::Validate(),
            NotificationHandler(this, &ThunderBuff::OnAttackValidate));
  Unobserve(ActionHelper<AttackAction>::Pre(),
            NotificationHandler(this, &ThunderBuff::OnAttackPre));
}

void ThunderBuff::OnAttackValidate(int, vornel::ObjectRef payload) {
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || IsRemoved || SourceOf(*action) != m_owner->UID) return;
  if (!Charged()) m_remaining = ChargeTime;
}

void ThunderBuff::OnAttackPre(int, vornel::ObjectRef payload) {
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || IsRemoved || SourceOf(*action) != m_owner->UID) return;
  if (action->isBlockPerfect) return;
  action->isBlock = false;
  if (!Charged()) return;
  const std::int64_t damage =
      static_cast<std::int64_t>(m_owner->Properties().GetProperty(PropertyTypes::Attack_Point)) * 3;
  SubmitBuffDamage(TargetOf(*action), static_cast<int>(damage));
  if (vornel::Role* target = RoleOf(TargetOf(*action))) FirstVfxOn(*target);
  FirstAudio();
  action->HitVoice = {};
  action->HitVFX = {};
  vornel::MsgManager::Instance().SendMessage(vornel::MsgDefine::MSG_SHAKE_CAM);
  m_remaining = ChargeTime;
}

// ---- SelfBuff ----

void SelfBuff::InitBuff() {
  BaseBuff::InitBuff();
  Observe(ActionHelper<AttackAction>::Eff(), NotificationHandler(this, &SelfBuff::OnAttackEff));
}

void SelfBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<AttackAction>::Eff(), NotificationHandler(this, &SelfBuff::OnAttackEff));
}

void SelfBuff::OnAttackEff(int, vornel::ObjectRef payload) {
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || IsRemoved || TargetOf(*action) != m_owner->UID) return;
  if (!action->isBlockPerfect) return;
  const vornel::Propertys& p = m_owner->Properties();
  const int missing = p.GetProperty(PropertyTypes::Health_Point) -
                      p.GetDynamicProperty(PropertyTypes::Health_Point);
  HealOwner(std::max(missing / 20, 1));
}

// ---- SnowBuff ----

void SnowBuff::InitBuff() {
  BaseBuff::InitBuff();
  Observe(ActionHelper<AttackAction>::Eff(), NotificationHandler(this, &SnowBuff::OnAttackEff));
}

void SnowBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<AttackAction>::Eff(), NotificationHandler(this, &SnowBuff::OnAttackEff));
}

void SnowBuff::OnAttackEff(int, vornel::ObjectRef payload) {
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || IsRemoved || TargetOf(*action) != m_owner->UID) return;
  if (!action->isBlockPerfect) return;
  const std::int64_t damage =
      static_cast<std::int64_t>(m_owner->Properties().GetProperty(PropertyTypes::Attack_Point)) *
      12 / 10;
  SubmitBuffDamageLater(SourceOf(*action), static_cast<int>(damage), CounterDelay);
}

// ---- StormBuff ----

void StormBuff::InitBuff() {
  BaseBuff::InitBuff();
  Observe(ActionHelper<BlockAction>::Eff(), NotificationHandler(this, &StormBuff::OnBlockEff));
  Observe(ActionHelper<AttackAction>::Eff(), NotificationHandler(this, &StormBuff::OnAttackEff));
}

void StormBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<BlockAction>::Eff(), NotificationHandler(this, &StormBuff::OnBlockEff));
  Unobserve(ActionHelper<AttackAction>::Eff(), NotificationHandler(this, &StormBuff::OnAttackEff));
}

void StormBuff::Fresh() const {
  FreshBar(static_cast<float>(m_charges) / MaxCharges, m_charges > 0);
}

void StormBuff::OnBlockEff(int, vornel::ObjectRef payload) {
  BlockAction* action = payload.Get<BlockAction>();
  if (action == nullptr || IsRemoved || action->sourceUID != m_owner->UID) return;
  if (!action->isPerfect) return;
  m_charges = std::min(m_charges + 1, MaxCharges);
  Fresh();
}

void StormBuff::OnAttackEff(int, vornel::ObjectRef payload) {
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || IsRemoved || SourceOf(*action) != m_owner->UID) return;
  if (m_charges <= 0) return;
  --m_charges;
  SubmitBuffDamageLater(TargetOf(*action),
                        m_owner->Properties().GetProperty(PropertyTypes::Attack_Point), HitDelay);
  Fresh();
}

// ---- DraonHeartBuff ----

void DraonHeartBuff::InitBuff() {
  BaseBuff::InitBuff();
  Observe(ActionHelper<AttackAction>::Eff(),
          NotificationHandler(this, &DraonHeartBuff::OnAttackEff));
}

void DraonHeartBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<AttackAction>::Eff(),
            NotificationHandler(this, &DraonHeartBuff::OnAttackEff));
}

void DraonHeartBuff::OnAttackEff(int, vornel::ObjectRef payload) {
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || IsRemoved || SourceOf(*action) != m_owner->UID) return;
  if (!Unblocked(*action)) return;
  SubmitBuffDamage(TargetOf(*action),
                   m_owner->Properties().GetProperty(PropertyTypes::Health_Point) / 100);
}

// ---- HellBuff ----

void HellBuff::InitBuff() {
  BaseBuff::InitBuff();
  Observe(ActionHelper<AttackAction>::Eff(), NotificationHandler(this, &HellBuff::OnAttackEff));
}

void HellBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(ActionHelper<AttackAction>::Eff(), NotificationHandler(this, &HellBuff::OnAttackEff));
}

void HellBuff::OnAttackEff(int, vornel::ObjectRef payload) {
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || IsRemoved || SourceOf(*action) != m_owner->UID) return;
  if (!Unblocked(*action)) return;
  if (++m_count >= Every) {
    m_count = 0;
    SubmitBuffDamageLater(TargetOf(*action),
                          m_owner->Properties().GetProperty(PropertyTypes::Attack_Point), HitDelay);
  }
  FreshBar(static_cast<float>(m_count) * 0.25f, m_count == Every - 1);
}

}  // namespace marrowKite::battle
