/*
 * Settles the outcome of a landed blow when the effect phase of an AttackAction is announced.
 * OnStart finds the unit and skill systems and registers OnAttackEffect, which looks up both
 * roles, rolls damage and distance, and passes control to one outcome method. Health and poise
 * losses are not applied here: the outcome submits poise, damage and block actions through the
 * skill system, then drives sounds, effects and stage movement through the battle hooks. Without a
 * skill system those actions are skipped while the presentation still runs. OnDestroy takes the
 * observer back.
 */
#include "battle/actions/AttackSystem.h"

#include "battle/actions/AttackAction.h"
#include "battle/BattleControllor.h"
#include "battle/actions/BlockAction.h"
#include "battle/actions/DamageAction.h"
#include "battle/actions/PoiseDamageAction.h"
#include "battle/skills/SkillCastData.h"
#include "battle/skills/SkillSystem.h"
#include "battle/states/BattleHooks.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "core/IContainer.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/assets/ResourceManager.h"
#include "data/config/BattleConfigs.h"
#include "data/config/GlobalCfg.h"
#include "engine/Log.h"
#include "engine/services/Random.h"

#include <cmath>
#include <string>
#include <utility>

namespace vornel {

using marrowKite::battle::AttackAction;
using marrowKite::battle::BlockAction;
using marrowKite::battle::DamageAction;
using marrowKite::battle::eDamageSource;
using marrowKite::battle::eDamageType;
using marrowKite::battle::ePoiseDamageType;
using marrowKite::battle::PoiseDamageAction;

namespace {

constexpr int kHitPoiseDamage = 4;  // per cent of the attacker's maximum poise
// Passed to AddChaseCount both for a hit by the player and for a perfect block by the player, so
// changing it affects both.
constexpr float kHitChaseExtra = 0.1f;
constexpr float kHitTakenChaseCut = 0.5f;
// Added to the rolled distance of 0.4 to 0.8, so a critical hit moves the target by about 0.7 to
// 1.1.
constexpr float kCriticalKnockback = 0.3f;
// Shares the arg1 of BATTLE_SHOW_INFO with the kinds in DamageSystem (2, 4, 5 and 6), so it has to
// stay different from them.
constexpr int kMissInfoKind = 3;

// Multiplies in 64 bits so that a large value cannot overflow before the division, which drops the
// fraction: 4 per cent of 99 gives 3.
int PercentOf(int value, int percent) {
  return static_cast<int>(static_cast<long long>(value) * percent / 100);
}

int MaxPoise(const Role& role) {
  return role.Properties().GetProperty(PropertyTypes::Poise_Point);
}

// The config holds milliseconds and the stage nodes take seconds: 350 becomes 0.35. A role without
// a config gets no stagger time.
float BlockStaggerSeconds(const Role& role) {
  return role.Config() ? static_cast<float>(role.Config()->BlockStaggerTime) / 1000.0f : 0.0f;
}

}  // namespace

void AttackSystem::OnStart() {
  m_unitSystem = Container()->GetAspect<UnitSystem>();
  m_skillSystem = Container()->GetAspect<SkillSystem>();
  if (m_unitSystem == nullptr || m_unitSystem->Dispatcher() == nullptr) {
    engine::Log::Error("AttackSystem: the battle has no started unit system; attacks do nothing");
    return;
  }
  // A second start must not register the handler again, or each attack would be resolved twice.
  if (!m_observing) {
    m_unitSystem->Dispatcher()->AddObserver(
        corvid::AI::NotificationHandler(this, &AttackSystem::OnAttackEffect),
        marrowKite::battle::ActionHelper<AttackAction>::Eff());
    m_observing = true;
  }
}

void AttackSystem::OnDestroy() {
  m_preloaded.clear();
  if (!m_observing) return;
  m_observing = false;
  if (m_unitSystem != nullptr && m_unitSystem->Dispatcher() != nullptr) {
    // The removal names the same object, method and key as the registration in OnStart; the two
    // have to be changed together.
    m_unitSystem->Dispatcher()->RemoveObserver(
        corvid::AI::NotificationHandler(this, &AttackSystem::OnAttackEffect),
        marrowKite::battle::ActionHelper<AttackAction>::Eff());
  }
}

LoadSteps AttackSystem::OnLoad() {
  // The block effects are the ones every fight shows first: their prefabs are loaded now and
  // held for the battle, so the first block does not wait for a bundle. One step each.
  m_preloaded.clear();
  for (std::string_view path : BLOCK_EFFECTS) {
    std::shared_ptr<Asset> prefab = ResourceManager::LoadPrefabSync(std::string(path));
    if (prefab == nullptr) {
      engine::Log::Error("AttackSystem: the block effect {} could not be loaded", path);
    } else {
      m_preloaded.push_back(std::move(prefab));
    }
    // The step is yielded after a failed load too, so the number of steps always equals the number
    // of listed effects.
    co_yield nullptr;
  }
}

// Normal and perfect blocks draw from separate bags, so each sound of a list is heard once before
// that list is refilled. The views point at string literals and stay valid after they leave the
// bag.
std::string_view AttackSystem::NextBlockAudio(bool perfect) {
  std::vector<std::string_view>& bag = perfect ? blockAudiosPerfect : blockAudios;
  if (bag.empty()) {
    if (perfect) {
      bag.assign(BLOCK_AUDIO_PERFECT.begin(), BLOCK_AUDIO_PERFECT.end());
    } else {
      bag.assign(BLOCK_AUDIO.begin(), BLOCK_AUDIO.end());
    }
    const int n = static_cast<int>(bag.size());
    // The index n would be past the end, so this relies on the integer Range leaving out its upper
    // bound.
    for (int i = 0; i < n; ++i) std::swap(bag[i], bag[engine::Random::Range(0, n)]);
  }
  const std::string_view next = bag.front();
  bag.erase(bag.begin());
  return next;
}

void AttackSystem::OnAttackEffect(int sender, ObjectRef payload) {
  (void)sender;
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || action->castData == nullptr || m_unitSystem == nullptr) return;
  // The cast holds UIDs rather than pointers, so both roles are looked up again here and may have
  // left the battle since the wind-up.
  Role* target = m_unitSystem->GetRoleByID(action->castData->targetUID);
  Role* attacker = m_unitSystem->GetRoleByID(action->castData->sourceUID);
  if (target == nullptr || attacker == nullptr) {
    engine::Log::Debug("AttackSystem: attacker {} or target {} is gone; the attack is dropped",
                       action->castData->sourceUID, action->castData->targetUID);
    return;
  }

  const SkillCfg* skill = action->castData->skillCfg;
  // The skill's Damage is a percentage of the attacker's attack: 200 attack with 150 gives 300.
  // Without a skill the base is 0, which a hit still submits and DamageSystem raises to 1.
  const int v = PercentOf(attacker->Properties().GetProperty(PropertyTypes::Attack_Point),
                          skill != nullptr ? skill->Damage : 0);
  // Both rolls are made before the outcome is chosen, so a dodge or block uses up as many random
  // numbers as a hit. A base of 300 with a roll of 0.03 becomes 309.
  const float r = engine::Random::Range(-0.05f, 0.05f);
  // Single-precision product, rounded half to even (the default rounding mode).
  const int damage = static_cast<int>(std::nearbyint(static_cast<float>(v) * (1.0f + r)));
  const float distance = engine::Random::Range(0.4f, 0.8f);

  // The order decides when several marks are set: a perfect block wins over a dodge, and a dodge
  // over a normal block. isBreakBlock cancels both kinds of block but not a dodge, so a broken
  // block without a dodge ends as a hit.
  if (action->isBlockPerfect && !action->isBreakBlock) {
    PerfectBlock(*attacker, *target);
  } else if (action->isDodge) {
    Dodge(*target);
  } else if (action->isBlock && !action->isBreakBlock) {
    Block(*attacker, *target);
  } else {
    Hit(*action, *attacker, *target, damage, distance);
  }
}

void AttackSystem::Hit(const AttackAction& action, Role& attacker, Role& target, int damage,
                       float distance) {
  // Critical_Damage is a bonus in thousandths on top of the rolled damage: 300 with 500 adds 150
  // and submits 450, before defence.
  if (action.isCritical) {
    damage +=
        static_cast<int>(static_cast<long long>(damage) *
                         attacker.Properties().GetProperty(PropertyTypes::Critical_Damage) / 1000);
    distance += kCriticalKnockback;
  }
  if (attacker.Camp == Camp::player && m_skillSystem) {
    m_skillSystem->AddChaseCount(1, kHitChaseExtra);
  }
  // Poise first: a blow that empties poise and health in one frame breaks, then kills.
  SubmitPoiseDamage(attacker.UID, attacker, target, PercentOf(MaxPoise(attacker), kHitPoiseDamage),
                    static_cast<int>(ePoiseDamageType::Hit));
  if (m_skillSystem) {
    DamageAction* hit = m_skillSystem->DequeueAction<DamageAction>();
    hit->sourceUID = attacker.UID;
    hit->targetUID = target.UID;
    hit->damage = damage;
    hit->DamageType = eDamageType::Phisical;
    hit->SourceType = eDamageSource::Attack;
    hit->isCritical = action.isCritical;
    m_skillSystem->SubmitAction(attacker.UID, hit);
  }
  ReactNode(target, distance, 0.1f);
  ReactNode(attacker, 0.15f, 0.15f);
  // The time is taken for unblocked hits alone, since blocks and dodges never reach this method.
  // It is in logic milliseconds, counted from frames, and is what LastPlayerHitMs returns.
  if (target.Camp == Camp::player) {
    m_lastPlayerHitMs = m_unitSystem->LogicFrame() * BattleControllor::FRAME_TIME_INT;
    if (m_skillSystem) m_skillSystem->ShortenChaseCount(kHitTakenChaseCut);
    MsgManager::Instance().SendMessage(MsgDefine::MSG_SHAKE_CAM);
    MsgManager::Instance().SendMessage(MsgDefine::BATTLE_ON_PLAYER_HIT);
  }
  // The effect and sound paths are views into the skill's config, so they are used only when the
  // cast has one.
  if (action.castData->skillCfg != nullptr) {
    if (!action.HitVFX.empty()) AddEffect(action.HitVFX, target, BindPoints::point_body, false);
    if (!action.HitVoice.empty()) PlayOneShot(action.HitVoice, 0.1f);
  }
  if (attacker.Camp == Camp::player) {
    MsgManager::Instance().SendMessage(MsgDefine::BATTLE_ON_PLAYER_ATTACK);
  }
}

// A dodge submits no action, so it costs neither side health or poise and gives action observers
// nothing further to react to.
void AttackSystem::Dodge(Role& target) {
  MsgData* info = MsgData::Obtain();
  info->arg1 = kMissInfoKind;
  info->msg1 = "Miss";
  info->data = target.BindPoint(BindPoints::point_body);
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_SHOW_INFO, info);
  PlayOneShot("Hit/Hit_Miss", 0.2f);
  target.SetTrigger("Dodge");
  ReactNode(target, 1.1f, 0.2f);
}

void AttackSystem::Block(Role& attacker, Role& target) {
  AddEffect("Effects/Block_Normal", target, BindPoints::point_block, true);
  target.SetTrigger("Hit_Block");
  PlayOneShot(NextBlockAudio(false), 0.1f);
  target.BlockStagger(false);
  // The blocker loses the poise, but the amount is a share of the attacker's maximum, so a
  // stronger attacker wears a block down faster.
  SubmitPoiseDamage(attacker.UID, attacker, target,
                    PercentOf(MaxPoise(attacker), GlobalCfg::BlockPoiseDamage),
                    static_cast<int>(ePoiseDamageType::Block));
  SubmitBlock(target, attacker, false);
  ReactNode(target, 0.3f, BlockStaggerSeconds(target));
  ReactNode(attacker, 0.2f, 0.2f);
  if (target.Camp == Camp::player) {
    MsgManager::Instance().SendMessage(MsgDefine::BATTLE_ON_PLAYER_BLOCK);
  }
}

// Roles are reversed in the poise action, with the blocker as source and the attacker as target,
// yet the sender remains the attacker's UID as in the other outcomes.
void AttackSystem::PerfectBlock(Role& attacker, Role& target) {
  AddEffect("Effects/Block_Perfect", target, BindPoints::point_block, true);
  target.SetTrigger("BlockPerfect");
  PlayOneShot(NextBlockAudio(true), 0.1f);
  // The blocker's poise sets the cost; the attacker pays it.
  SubmitPoiseDamage(attacker.UID, target, attacker,
                    PercentOf(MaxPoise(target), GlobalCfg::PerfectBlockPoiseDamage),
                    static_cast<int>(ePoiseDamageType::Perfect));
  SubmitBlock(target, attacker, true);
  ReactNode(attacker, 1.1f, 0.2f);
  ReactNode(target, 0.2f, BlockStaggerSeconds(target));
  if (target.Camp == Camp::player) {
    // A count of 0 adds no chase hit, unlike the 1 given for a landed blow; just the extra is
    // passed on.
    if (m_skillSystem) m_skillSystem->AddChaseCount(0, kHitChaseExtra);
    MsgManager::Instance().SendMessage(MsgDefine::MSG_SHAKE_CAM);
    MsgManager::Instance().SendMessage(MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK);
  }
}

// The type travels as an int because the header does not include the enum; callers cast it from
// ePoiseDamageType and it is cast back here.
void AttackSystem::SubmitPoiseDamage(int sender, const Role& source, const Role& target, int amount,
                                     int type) {
  if (!m_skillSystem) return;
  PoiseDamageAction* poise = m_skillSystem->DequeueAction<PoiseDamageAction>();
  poise->sourceUID = source.UID;
  poise->targetUID = target.UID;
  poise->poiseDamage = amount;
  poise->Type = static_cast<ePoiseDamageType>(type);
  m_skillSystem->SubmitAction(sender, poise);
}

void AttackSystem::SubmitBlock(const Role& blocker, const Role& attacker, bool perfect) {
  if (!m_skillSystem) return;
  BlockAction* block = m_skillSystem->DequeueAction<BlockAction>();
  block->sourceUID = blocker.UID;
  block->targetUID = attacker.UID;
  block->isPerfect = perfect;
  m_skillSystem->SubmitAction(blocker.UID, block);
}

// Stage nodes are addressed by camp, not by role. A battle without stage nodes skips the reaction,
// and the two helpers below treat a missing effects hook the same way.
void AttackSystem::ReactNode(const Role& role, float dis, float time) const {
  if (IStageNodes* nodes = BattleHooks::StageNodes(Container()))
    nodes->ReactNode(role.Camp, dis, time);
}

void AttackSystem::AddEffect(std::string_view path, const Role& role, BindPoints point,
                             bool follow) const {
  if (IBattleFx* fx = BattleHooks::Fx(Container())) fx->AddEffect(path, role, point, follow);
}

void AttackSystem::PlayOneShot(std::string_view id, float guard) const {
  if (IBattleFx* fx = BattleHooks::Fx(Container())) fx->PlayOneShot(id, guard);
}

}  // namespace vornel
