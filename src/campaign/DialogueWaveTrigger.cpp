/*
 * Counts one kind of player battle message and hands a dialogue group to the owning drama system
 * when the target is reached. Arm subscribes, OnMessage counts, and Disarm unsubscribes before the
 * owner is called, so further messages cannot report the same group again.
 */
#include "campaign/DialogueWaveTrigger.h"

#include "campaign/DramaSystem.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "data/config/CampaignConfigs.h"

namespace vornel {

DialogueWaveTrigger::DialogueWaveTrigger(DramaSystem& owner, const DialogueGroupCfg& config)
    : TargetCount(config.TriggerCount),
      eType(static_cast<eDialogueWaveTrigger>(config.TriggerType)),
      Config(&config),
      Owner(&owner) {}

DialogueWaveTrigger::~DialogueWaveTrigger() {
  Disarm();
}

const std::map<eDialogueWaveTrigger, std::string_view>& DialogueWaveTrigger::Ts() {
  static const std::map<eDialogueWaveTrigger, std::string_view> keys = {
      {eDialogueWaveTrigger::PerfectBlock, MsgDefine::BATTLE_ON_PLAYER_PERFECT_BLOCK},
      {eDialogueWaveTrigger::AttackCount, MsgDefine::BATTLE_ON_PLAYER_ATTACK},
      {eDialogueWaveTrigger::BlockCount, MsgDefine::BATTLE_ON_PLAYER_BLOCK},
  };
  return keys;
}

void DialogueWaveTrigger::Arm() {
  if (m_armed) return;
  auto it = Ts().find(eType);
  // None and unknown types have no message key, so the trigger stays unarmed and never counts.
  if (it == Ts().end()) return;
  m_key = it->second;
  MsgManager::Instance().AddObserver(m_key, Handler());
  m_armed = true;
}

void DialogueWaveTrigger::Disarm() {
  if (!m_armed) return;
  m_armed = false;
  // The destructor also comes through here, possibly after the message manager is gone.
  if (MsgManager::HasInstance()) MsgManager::Instance().RemoveObserver(m_key, Handler());
}

void DialogueWaveTrigger::OnMessage(MsgData&) {
  if (!m_armed) return;
  Count += 1;
  // With TargetCount 3, the first two messages return here and the third fires. A target of 0 or 1
  // fires on the first message.
  if (Count < TargetCount) return;
  Disarm();
  // Last: the owner retires this trigger.
  Owner->OnTriggerReached(*this);
}

}  // namespace vornel
