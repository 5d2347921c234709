#include "battle/ai/AIStates.h"

#include "battle/ai/AIBrain.h"
#include "battle/states/RoleStates.h"
#include "battle/units/Role.h"
#include "core/MsgDefine.h"

namespace marrowKite::battle::ai {

using vornel::MsgDefine;

bool GlobalState::OnMessage(AIBrain* brain, const corvid::AI::Telegram& telegram) {
  const vornel::Role* owner = brain->Owner();
  const bool fromOwner = owner != nullptr && telegram.sender == owner->UID;
  switch (telegram.msg) {
    case MsgDefine::MSG_ROLE_BREAK:
      if (!fromOwner) return false;
      brain->ChangeState(&WaitState::Instance());
      return true;
    case MsgDefine::MSG_ROLE_BREAK_END:
      if (!fromOwner) return false;
      brain->ChangeState(&AttackState::Instance());
      return true;
    case MsgDefine::MSG_AI_BREAK:
      return !fromOwner;
    default:
      return false;
  }
}

void WaitState::Enter(AIBrain* brain) {
  brain->StateLength = brain->DrawWaitLength();
  brain->PostAttackDelay();
}

void WaitState::ExecuteLogic(AIBrain* brain, int deltaTime) {
  const vornel::Role* owner = brain->Owner();
  if (owner != nullptr && marrowKite::battle::IsBroken(*owner)) {
    // The wait does not advance during a stun.
    brain->StateTime -= deltaTime;
    return;
  }
  brain->PostAttackDelay();
  if (brain->StateTime >= brain->StateLength) brain->ChangeState(&AttackState::Instance());
}

void AttackState::Enter(AIBrain* brain) {
  if (!brain->BeginSeries()) brain->ChangeState(&WaitState::Instance());
}

void AttackState::ExecuteLogic(AIBrain* brain, int deltaTime) {
  (void)deltaTime;
  if (brain->StateTime < brain->StateLength) return;
  if (brain->SeriesComplete()) {
    brain->ChangeState(&WaitState::Instance());
    return;
  }
  brain->RepeatAttack();
}

void AttackState::Exit(AIBrain* brain) {
  brain->CurrentAttackCount = 0;
}

}  // namespace marrowKite::battle::ai
