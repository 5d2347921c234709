/*
 * Takes a role's skill requests through a single queue slot into the current cast, and ends that
 * cast. UseSkill fills the slot and messages the owner; CheckSkill later moves the request into
 * the current cast and fetches a handler for it; EndCast returns the handler. UpdateLogic drops
 * requests that waited too long and advances CastTime, which UseSkill restarts at each accepted
 * request.
 */
#include "battle/skills/SkillCaster.h"

#include "battle/skills/SkillHandler.h"
#include "battle/skills/SkillSystem.h"
#include "battle/units/Role.h"
#include "battle/units/UnitSystem.h"
#include "core/IContainer.h"
#include "core/MsgDefine.h"
#include "data/config/BattleConfigs.h"
#include "data/config/ConfigManager.h"
#include "engine/Log.h"

namespace vornel {

namespace {

corvid::AI::MessageDispatcher* DispatcherOf(const Role* role) {
  if (role == nullptr || role->System() == nullptr) return nullptr;
  return role->System()->Dispatcher();
}

void SendToSelf(const Role* role, int msg) {
  if (auto* dispatcher = DispatcherOf(role)) dispatcher->DispatchMessage(role->UID, role->UID, msg);
}

}  // namespace

SkillCaster::SkillCaster(Role* owner) : m_owner(owner) {
  m_skillCastData.Clear();
  m_nextSkillCastData.Clear();
}

SkillCaster::~SkillCaster() = default;

SkillSystem* SkillCaster::SkillSys() const {
  if (m_owner == nullptr || m_owner->System() == nullptr) return nullptr;
  const auto* battle = m_owner->System()->Container();
  return battle != nullptr ? battle->GetAspect<vornel::SkillSystem>() : nullptr;
}

void SkillCaster::UseSkill(int skillID, int targetUID) {
  const SkillCfg* cfg = ConfigManager::GetConfigByID<SkillCfg>(skillID);
  if (cfg == nullptr) {
    engine::Log::Error("UseSkill: no SkillCfg with id {}", skillID);
    return;
  }
  // Must come before the Setup below: EndCharge drops a queued held cast, so called afterwards it
  // could discard the new request.
  if (m_skillCastData.HasSkill() && m_skillCastData.isCharging) EndCharge();
  // There is one slot, so a newer request overwrites one still waiting, and the expiry starts
  // over.
  m_nextSkillCastData.Setup(m_owner, m_owner->UID, targetUID, skillID, cfg);
  m_nextSkillCastTimer = QueueExpiry;
  SendToSelf(m_owner, MsgDefine::MSG_SKILL_CHECK);
  CastTime = 0;
}

bool SkillCaster::CheckSkill() {
  if (!m_nextSkillCastData.HasSkill()) {
    CastTime = 0;
    return false;
  }
  if (m_skillCastData.HasSkill() && SkillHandler != nullptr) EndCast(EndCastReason::cancel);
  SkillCastData& next = m_nextSkillCastData;
  // Set up afresh rather than copied, so the current cast draws its variant from its own bags and
  // keeps them. Setup does not touch isArmor, hence the separate copy.
  m_skillCastData.Setup(m_owner, next.sourceUID, next.targetUID, next.skillID, next.skillCfg);
  m_skillCastData.isArmor = next.isArmor;
  if (SkillTypeExtensions::Contains(m_skillCastData.skillCfg->skillType, SkillTypes::Block)) {
    // A block's active time counts from the request, so a late press is not perfect.
    m_skillCastData.timer += CastTime;
  }
  if (vornel::SkillSystem* skills = SkillSys()) {
    SkillHandler = skills->DequeueHandler(&m_skillCastData);
  }
  m_nextSkillCastData.Clear();
  m_nextSkillCastTimer = 0;
  CastTime = 0;
  return true;
}

void SkillCaster::EndCharge() {
  // The hold is over, so a queued cast that would begin another hold is dropped; a queued cast
  // without a hold stays.
  if (m_nextSkillCastData.HasSkill() && m_nextSkillCastData.isCharging) {
    m_nextSkillCastData.Clear();
  }
  SendToSelf(m_owner, MsgDefine::MSG_SKILL_END_CHARGE);
}

void SkillCaster::EndCast(EndCastReason reason) {
  if (SkillHandler == nullptr) return;
  vornel::SkillHandler* handler = SkillHandler;
  // Emptied before OnExit runs, so a nested EndCast finds no handler and returns at once.
  SkillHandler = nullptr;
  if (vornel::SkillSystem* skills = SkillSys()) skills->EnqueueHandler(handler);
  handler->OnExit();
  // A cancelled cast keeps its data here, because CheckSkill overwrites it right away. Otherwise
  // the telegrams go out before Clear, which nulls the config they are chosen by. A skill of both
  // types sends both.
  if (reason != EndCastReason::cancel) {
    if (const SkillCfg* cfg = m_skillCastData.skillCfg) {
      if (auto* dispatcher = DispatcherOf(m_owner)) {
        if (SkillTypeExtensions::Contains(cfg->skillType, SkillTypes::Block)) {
          dispatcher->DispatchMessage(m_owner->UID, corvid::AI::MessageDispatcher::RECEIVER_ALL,
                                      MsgDefine::MSG_AI_SKILL_BLOCK_END, cfg);
        }
        if (SkillTypeExtensions::Contains(cfg->skillType, SkillTypes::Charge)) {
          dispatcher->DispatchMessage(m_owner->UID, corvid::AI::MessageDispatcher::RECEIVER_ALL,
                                      MsgDefine::MSG_AI_SKILL_CHARGE_END, cfg);
        }
      }
    }
    m_skillCastData.Clear();
  }
  CastTime = 0;
}

void SkillCaster::UpdateLogic(int deltaTime) {
  if (m_nextSkillCastTimer > 0) {
    m_nextSkillCastTimer -= deltaTime;
    // In steps of 50 ms, the tenth call brings 500 down to 0 and drops the request. This runs
    // before the CastTime line, so an expired request no longer adds time on its own.
    if (m_nextSkillCastTimer <= 0) m_nextSkillCastData.Clear();
  }
  if (m_skillCastData.HasSkill() || m_nextSkillCastData.HasSkill()) CastTime += deltaTime;
}

}  // namespace vornel
