#include "battle/buffs/BaseBuff.h"

#include "battle/skills/SkillSystem.h"
#include "battle/states/BattleHooks.h"
#include "battle/units/Role.h"
#include "battle/units/UnitExtensions.h"
#include "battle/units/UnitSystem.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/BattleConfigs.h"
#include "engine/Log.h"

#include <cstdint>
#include <numeric>

namespace marrowKite::battle {

using vornel::BattleHooks;
using vornel::VFactor;

namespace {

// life - ms / 1000, kept exact: VFactor's own sums strip precision once the terms grow, which
// would let a long life run out early.
VFactor LessMs(const VFactor& life, int ms) {
  const std::int64_t nom = life.nom * 1000 - static_cast<std::int64_t>(ms) * life.den;
  const std::int64_t den = life.den * 1000;
  const std::int64_t divisor = std::gcd(nom, den);
  return divisor > 1 ? VFactor(nom / divisor, den / divisor) : VFactor(nom, den);
}

}  // namespace

BaseBuff::~BaseBuff() = default;

void BaseBuff::SetValue(const std::vector<int>& values) {
  (void)values;
}
void BaseBuff::SetBaseValue(const std::vector<int>& values) {
  (void)values;
}

void BaseBuff::Setup(const vornel::BuffCfg* config, vornel::Role* owner, VFactor lifeTime) {
  m_owner = owner;
  m_config = config;
  m_unitSystem = owner != nullptr ? owner->System() : nullptr;
  m_skillSystem = nullptr;
  if (m_unitSystem != nullptr && m_unitSystem->Container() != nullptr) {
    m_skillSystem = m_unitSystem->Container()->GetAspect<vornel::SkillSystem>();
  }
  if (lifeTime.den != 0) m_modifiedLifeTime = lifeTime;
  if (config != nullptr) SetBaseValue(config->BaseValues);
}

void BaseBuff::InitBuff() {
  if (m_modifiedLifeTime <= VFactor::zero) {
    m_lifeTime = VFactor(m_config != nullptr ? m_config->Life : 0, 1);
  } else {
    m_lifeTime = m_modifiedLifeTime;
  }
  if (!started && m_config != nullptr && m_owner != nullptr) {
    vornel::IBattleFx* fx =
        BattleHooks::Fx(m_unitSystem != nullptr ? m_unitSystem->Container() : nullptr);
    if (fx != nullptr && !m_config->StartVFX.empty()) {
      fx->AddEffect(m_config->StartVFX, *m_owner, m_config->StartVfxPoint, true);
    }
    if (!m_config->VFX.empty()) {
      if (fx != nullptr) m_vfx = fx->AddEffect(m_config->VFX, *m_owner, m_config->VfxPoint, true);
      engine::Log::Info("生成特效");
    }
  }
  IsRemoved = false;
  started = true;
  if (OwnerIsPlayer()) {
    vornel::MsgManager::Instance().SendMessage(vornel::MsgDefine::BATTLE_PLAYER_GET_BUFF,
                                               m_config->ID);
  }
}

void BaseBuff::UpdateLogic(int deltaTime) {
  if (!started) InitBuff();
  if (m_lifeTime > VFactor::zero) {
    m_lifeTime = LessMs(m_lifeTime, deltaTime);
    if (m_lifeTime <= VFactor::zero) Clear(false);
  }
}

void BaseBuff::Clear(bool isRecover) {
  if (!isRecover && m_vfx != vornel::IBattleFx::NoEffect) {
    if (vornel::IBattleFx* fx =
            BattleHooks::Fx(m_unitSystem != nullptr ? m_unitSystem->Container() : nullptr)) {
      fx->RemoveEffect(m_vfx);
    }
    m_vfx = vornel::IBattleFx::NoEffect;
  }
  IsRemoved = true;
  if (OwnerIsPlayer()) {
    vornel::MsgManager::Instance().SendMessage(vornel::MsgDefine::BATTLE_PLAYER_REMOVE_BUFF,
                                               m_config->ID);
  }
}

void BaseBuff::OnReplace() {
  InitBuff();
}

int BaseBuff::LifeMs() const {
  if (m_lifeTime.den == 0) return 0;
  return static_cast<int>(m_lifeTime.nom * 1000 / m_lifeTime.den);
}

bool BaseBuff::OwnerIsPlayer() const {
  return m_owner != nullptr && m_config != nullptr && m_owner->Camp == vornel::Camp::player;
}

void BaseBuff::Observe(std::string_view key, const corvid::AI::NotificationHandler& handler) {
  if (m_owner != nullptr) vornel::UnitExtensions::AddObserver(*m_owner, key, handler);
}

void BaseBuff::Unobserve(std::string_view key, const corvid::AI::NotificationHandler& handler) {
  if (m_owner != nullptr) vornel::UnitExtensions::RemoveObserver(*m_owner, key, handler);
}

void BaseBuff::FreshBar(float fill, bool ready) const {
  if (!OwnerIsPlayer()) return;
  vornel::MsgManager::Instance().SendMessage(vornel::MsgDefine::BATTLE_PLAYER_BUFF_FRESH,
                                             m_config->ID, fill, ready);
}

void BaseBuff::EffectOn(const vornel::Role& role, std::string_view path) const {
  if (path.empty()) return;
  if (vornel::IBattleFx* fx =
          BattleHooks::Fx(m_unitSystem != nullptr ? m_unitSystem->Container() : nullptr)) {
    fx->AddEffect(path, role, vornel::BindPoints::point_body, true);
  }
}

void BaseBuff::FirstVfxOn(const vornel::Role& role) const {
  if (m_config != nullptr && !m_config->VFXs.empty()) EffectOn(role, m_config->VFXs[0]);
}

void BaseBuff::FirstAudio() const {
  if (m_config == nullptr || m_config->Audios.empty() || m_config->Audios[0].empty()) return;
  if (vornel::IBattleFx* fx =
          BattleHooks::Fx(m_unitSystem != nullptr ? m_unitSystem->Container() : nullptr)) {
    fx->PlayOneShot(m_config->Audios[0], 0.1f);
  }
}

}  // namespace marrowKite::battle

#include "battle/actions/DamageAction.h"

namespace marrowKite::battle {

vornel::Role* BaseBuff::RoleOf(int uid) const {
  return m_unitSystem != nullptr ? m_unitSystem->GetRoleByID(uid) : nullptr;
}

int BaseBuff::ChaseCount() const {
  return m_skillSystem != nullptr ? m_skillSystem->Count : 0;
}

void BaseBuff::HealOwner(int amount) {
  if (m_owner == nullptr) return;
  m_owner->Properties().ChangeDynamicProperty(vornel::PropertyTypes::Health_Point, amount);
  FirstVfxOn(*m_owner);
}

namespace {

void SubmitDamage(vornel::SkillSystem& skills, int source, int target, int damage) {
  DamageAction* action = skills.DequeueAction<DamageAction>();
  action->sourceUID = source;
  action->targetUID = target;
  action->damage = damage;
  action->isCritical = false;
  action->SourceType = eDamageSource::Buff;
  action->DamageType = eDamageType::Magical;
  skills.SubmitAction(source, action);
}

}  // namespace

void BaseBuff::SubmitBuffDamage(int targetUID, int damage) const {
  if (m_skillSystem == nullptr || m_owner == nullptr) return;
  SubmitDamage(*m_skillSystem, m_owner->UID, targetUID, damage);
}

void BaseBuff::SubmitBuffDamageLater(int targetUID, int damage, float delay) const {
  if (m_skillSystem == nullptr || m_owner == nullptr || m_config == nullptr) return;
  // The callback captures one pooled record, so it fits the callback's own storage and a
  // delayed hit costs no heap allocation once warm. The record outlives nothing it holds: the
  // systems last the battle, the config the process; the buff itself may be gone when it fires.
  PendingDamage* pending = PendingDamage::Obtain();
  *pending = {m_skillSystem, m_unitSystem, m_config, m_owner->UID, targetUID, damage};
  m_skillSystem->AddDelaySkillAction([pending] { pending->Fire(); }, delay);
}

BaseBuff::PendingDamage* BaseBuff::PendingDamage::Obtain() {
  std::vector<PendingDamage*>& idle = Idle();
  if (idle.empty()) {
    All().push_back(std::make_unique<PendingDamage>());
    return All().back().get();
  }
  PendingDamage* pending = idle.back();
  idle.pop_back();
  return pending;
}

void BaseBuff::PendingDamage::Fire() {
  // Back to the pool first: the hit may queue another delayed hit that reuses this record.
  const PendingDamage hit = *this;
  Idle().push_back(this);
  vornel::Role* target = hit.units != nullptr ? hit.units->GetRoleByID(hit.targetUID) : nullptr;
  if (target == nullptr || !target->IsAlive) return;
  SubmitDamage(*hit.skills, hit.sourceUID, hit.targetUID, hit.damage);
  if (vornel::IBattleFx* fx = BattleHooks::Fx(hit.units->Container())) {
    if (!hit.config->VFXs.empty() && !hit.config->VFXs[0].empty()) {
      fx->AddEffect(hit.config->VFXs[0], *target, vornel::BindPoints::point_body, true);
    }
    if (!hit.config->Audios.empty() && !hit.config->Audios[0].empty()) {
      fx->PlayOneShot(hit.config->Audios[0], 0.1f);
    }
  }
}

std::vector<std::unique_ptr<BaseBuff::PendingDamage>>& BaseBuff::PendingDamage::All() {
  static std::vector<std::unique_ptr<PendingDamage>> all;
  return all;
}

std::vector<BaseBuff::PendingDamage*>& BaseBuff::PendingDamage::Idle() {
  static std::vector<PendingDamage*> idle;
  return idle;
}

}  // namespace marrowKite::battle
