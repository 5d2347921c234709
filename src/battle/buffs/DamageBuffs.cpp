/*
 * Implements the buffs that react to damage actions. The shared base subscribes one handler for
 * the phase each kind chose, filters the notifications and passes the action to that kind's React.
 * React either edits the action in place, so later observers see the changed numbers, or heals the
 * owner or submits an extra hit. Most amounts use integer division and so round toward zero.
 */
#include "battle/buffs/DamageBuffs.h"

#include "battle/actions/Action.h"
#include "battle/actions/DamageAction.h"
#include "battle/states/RoleStates.h"
#include "battle/units/Role.h"

#include <algorithm>
#include <cstdint>

namespace marrowKite::battle {

using vornel::PropertyTypes;

namespace {

// The numbers follow the declaration order of DamageReactionBuff::Phase, with laf as the default,
// so reordering that enum changes which phase a buff listens to.
std::string_view KeyOf(int phase) {
  switch (phase) {
    case 0:
      return ActionHelper<DamageAction>::Validate();
    case 1:
      return ActionHelper<DamageAction>::Pre();
    case 2:
      return ActionHelper<DamageAction>::Eff();
    default:
      return ActionHelper<DamageAction>::Laf();
  }
}

}  // namespace

void DamageReactionBuff::InitBuff() {
  BaseBuff::InitBuff();
  Observe(KeyOf(static_cast<int>(m_phase)),
          corvid::AI::NotificationHandler(this, &DamageReactionBuff::OnAction));
}

// Unsubscribes even when isRecover is true; a refreshed buff reacts again only once InitBuff has
// run again.
void DamageReactionBuff::Clear(bool isRecover) {
  BaseBuff::Clear(isRecover);
  Unobserve(KeyOf(static_cast<int>(m_phase)),
            corvid::AI::NotificationHandler(this, &DamageReactionBuff::OnAction));
}

void DamageReactionBuff::OnAction(int sender, vornel::ObjectRef payload) {
  (void)sender;
  // A notification already under way can still reach a buff cleared during it. The owner check
  // lets React and its helpers use m_owner without testing it.
  if (IsRemoved || m_owner == nullptr) return;
  if (DamageAction* action = payload.Get<DamageAction>()) React(*action);
}

bool DamageReactionBuff::IsAttackDamageByOwner(const DamageAction& action) const {
  return action.sourceUID == m_owner->UID && action.SourceType == eDamageSource::Attack;
}

bool DamageReactionBuff::IsAimedAtOwner(const DamageAction& action) const {
  return action.targetUID == m_owner->UID;
}

// Missing or negative entries keep the current setting; zero is accepted.
void BattleSpriteBuff::SetValue(const std::vector<int>& values) {
  if (values.size() > 0 && values[0] >= 0) Start = values[0];
  if (values.size() > 1 && values[1] >= 0) PerHit = values[1];
  if (values.size() > 2 && values[2] >= 0) Cap = values[2];
}

void BattleSpriteBuff::React(DamageAction& action) {
  const int count = ChaseCount();
  if (!IsAttackDamageByOwner(action) || count <= Start) return;
  const std::int64_t damage = action.damage;
  // With the defaults, 200 damage at combo 30 gains 200 x 10 x 5 / 1000 = 10, and the cap of 100
  // is reached at combo 120. The 64-bit type keeps the products from overflowing int.
  const std::int64_t bonus = damage * (count - Start) * PerHit / 1000;
  action.damage += static_cast<int>(std::clamp<std::int64_t>(bonus, 0, damage * Cap / 1000));
}

// A combo of exactly 5 still qualifies, as does 0; 100 damage becomes 135.
void BladeHeartBuff::React(DamageAction& action) {
  if (!IsAttackDamageByOwner(action) || ChaseCount() > 5) return;
  action.damage += static_cast<int>(static_cast<std::int64_t>(action.damage) * 35 / 100);
}

void BladeHitBuff::React(DamageAction& action) {
  if (!IsAttackDamageByOwner(action)) return;
  action.damage += m_owner->Properties().GetProperty(PropertyTypes::Defense_Point) / 2;
}

void HellKillBuff::React(DamageAction& action) {
  if (!IsAttackDamageByOwner(action)) return;
  const vornel::Role* target = RoleOf(action.targetUID);
  if (target == nullptr) return;
  // Replaces the damage, so bonuses added by earlier observers are lost while later ones still add
  // to it. An unknown target leaves the action untouched.
  action.damage = target->Properties().GetProperty(PropertyTypes::Health_Point);
  action.DamageType = eDamageType::Real;
}

// Has no source test, so extra damage from buffs is reduced too. 95 becomes 86, and hits below 10
// stay as they are.
void MonkBuff::React(DamageAction& action) {
  if (!IsAimedAtOwner(action)) return;
  action.damage -= action.damage / 10;
}

void SamuraiBuff::React(DamageAction& action) {
  if (!IsAttackDamageByOwner(action)) return;
  action.damage += action.damage / 5;
}

void WuSengBuff::React(DamageAction& action) {
  if (!IsAimedAtOwner(action) || action.SourceType != eDamageSource::Attack) return;
  // Tested before the damage type, so a broken owner takes this from any kind of blow. Otherwise
  // non-physical blows pass unchanged.
  if (IsBroken(*m_owner)) {
    action.damage = m_owner->Properties().GetProperty(PropertyTypes::Health_Point);
    action.DamageType = eDamageType::Real;
  } else if (action.DamageType == eDamageType::Phisical) {
    action.damage = 1;
  }
}

void WuSengTBuff::React(DamageAction& action) {
  if (!IsAimedAtOwner(action) || action.SourceType != eDamageSource::Attack) return;
  if (!IsBroken(*m_owner) && action.DamageType == eDamageType::Phisical) action.damage = 1;
}

void XiuluoBuff::SetValue(const std::vector<int>& values) {
  // Zero is refused here because Every is the divisor in React.
  if (values.size() > 0 && values[0] > 0) Every = values[0];
  if (values.size() > 1 && values[1] > 0) Times = values[1];
}

void XiuluoBuff::React(DamageAction& action) {
  const int count = ChaseCount();
  // Zero needs its own test since 0 % Every is 0. The source type is not checked, so the owner's
  // buff damage is multiplied as well: at combo 200, 50 becomes 500 by default.
  if (action.sourceUID != m_owner->UID || count == 0 || count % Every != 0) return;
  action.damage *= Times;
  if (vornel::Role* target = RoleOf(action.targetUID)) FirstVfxOn(*target);
  FirstAudio();
}

void SuckBloodBuff::SetValue(const std::vector<int>& values) {
  if (!values.empty()) Rate = values[0];
}

void SuckBloodBuff::React(DamageAction& action) {
  if (!IsAttackDamageByOwner(action)) return;
  const float p = static_cast<float>(Rate) / 1000.0f;
  // Rate 250 on 90 damage gives 22.5, truncated to 22.
  HealOwner(static_cast<int>(p * static_cast<float>(action.damage)));
}

void WarriorBuff::React(DamageAction& action) {
  if (!IsAttackDamageByOwner(action) || !action.isCritical) return;
  HealOwner(action.damage / 10);
}

void RedDemonBuff::SetValue(const std::vector<int>& values) {
  // Every must stay above zero as a divisor, while a Rate of 0 is allowed and heals nothing.
  if (values.size() > 0 && values[0] > 0) Every = values[0];
  if (values.size() > 1 && values[1] >= 0) Rate = values[1];
}

void RedDemonBuff::React(DamageAction& action) {
  const int count = ChaseCount();
  if (action.sourceUID != m_owner->UID || count == 0 || count % Every != 0) return;
  HealOwner(static_cast<int>(static_cast<std::int64_t>(action.damage) * Rate / 1000));
}

void YanfanBuff::React(DamageAction& action) {
  if (!IsAttackDamageByOwner(action)) return;
  // Checked before the critical test, so the blow that spends the charge does not arm it again
  // even when critical.
  if (m_armed) {
    // Disarmed before the extra hit is submitted, so the state is settled when that hit sends its
    // own notifications. Its source is Buff, so it neither spends nor arms a charge.
    m_armed = false;
    SubmitBuffDamage(action.targetUID,
                     m_owner->Properties().GetProperty(PropertyTypes::Attack_Point));
    FirstVfxOn(*m_owner);
  } else if (action.isCritical) {
    m_armed = true;
  }
}

}  // namespace marrowKite::battle
