#include "battle/input/InputSystem.h"

#include "app/PlayerManager.h"
#include "battle/WorldSystem.h"
#include "battle/skills/SkillSystem.h"
#include "battle/units/Role.h"
#include "core/IContainer.h"
#include "data/config/BattleConfigs.h"

namespace vornel {

namespace {

bool AutoAttackOn() {
  return !PlayerManager::HasInstance() || PlayerManager::Instance().AutoAttack;
}

}  // namespace

void InputSystem::OnStart() {
  if (Container() == nullptr) return;
  m_worldSys = Container()->GetAspect<WorldSystem>();
  m_skillSys = Container()->GetAspect<SkillSystem>();
}

void InputSystem::OnUpdate(float deltaTime) {
  if (cache < 0.0f) {
    if (State == 1 && AutoAttackOn()) OnClickAttack();
    cache = AutoAttackInterval;
  } else {
    cache -= deltaTime;
  }
}

void InputSystem::OnClickAttack() {
  if (Lock || m_worldSys == nullptr) return;
  Role* enemy = m_worldSys->EnemyRole();
  Role* player = m_worldSys->PlayerRole();
  if (enemy == nullptr || !enemy->IsAlive || player == nullptr) return;
  if (!player->AttackSkillList.empty()) player->UseSkill(player->AttackSkillList.front(), enemy->UID);
  State = 1;
}

void InputSystem::OnLongTouchBlock() {
  if (Lock || m_worldSys == nullptr) return;
  Role* player = m_worldSys->PlayerRole();
  if (player == nullptr || !player->IsAlive) return;
  if (player->Config() != nullptr) player->UseSkill(player->Config()->BlockSkill, player->UID);
  State = 0;
}

void InputSystem::OnLongTouchEnd() {
  if (Lock || m_worldSys == nullptr) return;
  Role* player = m_worldSys->PlayerRole();
  if (player != nullptr && player->IsAlive) player->EndCharge();
}

}  // namespace vornel
