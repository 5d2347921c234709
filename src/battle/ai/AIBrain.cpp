#include "battle/ai/AIBrain.h"

#include "battle/RandomSystem.h"
#include "battle/ai/AIStates.h"
#include "battle/skills/SkillCastData.h"
#include "battle/units/Role.h"
#include "battle/units/UnitExtensions.h"
#include "core/MsgDefine.h"
#include "data/config/BattleConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/Log.h"
#include "engine/services/Random.h"

#include <algorithm>

namespace marrowKite::battle::ai {

using vornel::ConfigManager;
using vornel::SkillCfg;

AIBrain::AIBrain(vornel::Role* foe, const vornel::MonsterCfg* monsterCfg,
                 vornel::RandomSystem* randomSys)
    : m_randomSys(randomSys), m_monsterCfg(monsterCfg), m_foe(foe), m_stateMachine(this) {}

void AIBrain::OnCreate(vornel::Role* owner) {
  m_owner = owner;
  m_stateMachine.SetGlobalState(&GlobalState::Instance());
  ChangeState(&WaitState::Instance());
  Active = false;
}

bool AIBrain::HandleMessage(const corvid::AI::Telegram& telegram) {
  if (m_stateMachine.CurrentState() == nullptr) return false;
  return m_stateMachine.HandleMessage(telegram);
}

bool AIBrain::MayReactTo(int msg) const {
  // What the brain's states change state on (see GlobalState::OnMessage); a break sent by
  // another unit is only taken as handled.
  return msg == vornel::MsgDefine::MSG_ROLE_BREAK || msg == vornel::MsgDefine::MSG_ROLE_BREAK_END;
}

void AIBrain::UpdateLogic(int deltaTime) {
  if (!Active) return;
  StateTime += deltaTime;
  m_stateMachine.UpdateLogic(deltaTime);
}

void AIBrain::Reset() {
  ChangeState(&WaitState::Instance());
}

void AIBrain::Start(vornel::Role* foe) {
  Active = true;
  if (foe != nullptr) m_foe = foe;
}

void AIBrain::Stop() {
  Active = false;
}

void AIBrain::ChangeState(corvid::statemachine::IState<AIBrain>* state) {
  StateTime = 0;
  m_stateMachine.ChangeState(state);
}

int AIBrain::DrawWaitLength() const {
  if (m_monsterCfg == nullptr || m_monsterCfg->WaitTime.empty()) return 0;
  const int low = m_monsterCfg->WaitTime[0];
  const int high = m_monsterCfg->WaitTime.size() > 1 ? m_monsterCfg->WaitTime[1] : low;
  return engine::Random::Range(low, high);
}

void AIBrain::PostAttackDelay() const {
  if (m_owner == nullptr) return;
  // A zero-length wait is over as soon as it starts.
  float progress = StateLength > 0 ? static_cast<float>(StateTime) / StateLength : 1.0f;
  vornel::UnitExtensions::PostNotification(*m_owner, vornel::MsgDefine::MSG_AI_ATTACK_DELAY,
                                           &progress);
}

bool AIBrain::BeginSeries() {
  if (m_owner == nullptr || m_owner->AttackSkillList.empty()) {
    engine::Log::Error("AIBrain: enemy {} has no attack skill; it only waits",
                       m_owner != nullptr ? m_owner->UID : -1);
    return false;
  }
  const int count = static_cast<int>(m_owner->AttackSkillList.size());
  CurrentAtttackSkill =
      m_owner->AttackSkillList[static_cast<std::size_t>(engine::Random::Range(0, count))];
  Attack();
  return true;
}

void AIBrain::RepeatAttack() {
  Attack();
  StateTime = 0;
}

void AIBrain::Attack() {
  if (m_foe != nullptr) m_owner->UseSkill(CurrentAtttackSkill, m_foe->UID, true);
  SetAttackLength();
  ++CurrentAttackCount;
}

void AIBrain::SetAttackLength() {
  const SkillCfg* skill = ConfigManager::GetConfigByID<SkillCfg>(CurrentAtttackSkill);
  StateLength = skill != nullptr
                    ? skill->PrepareTime + vornel::SkillCastData::RecoverTime(m_owner, skill)
                    : 0;
}

bool AIBrain::SeriesComplete() const {
  const SkillCfg* skill = ConfigManager::GetConfigByID<SkillCfg>(CurrentAtttackSkill);
  const int type = m_monsterCfg != nullptr ? m_monsterCfg->Type : 0;
  // A skill without a count for this monster type allows no repeat.
  int cap = 0;
  if (skill != nullptr && type >= 0 && type < static_cast<int>(skill->AtkCount.size())) {
    cap = skill->AtkCount[static_cast<std::size_t>(type)];
  }
  if (m_monsterCfg != nullptr) cap = std::min(cap, m_monsterCfg->MaxAtkCount);
  return CurrentAttackCount >= cap;
}

}  // namespace marrowKite::battle::ai
