/*
 * Raises a block on the casting role, judges the attacks validated against that role while it is
 * up, and lowers it again. OnStart registers OnAttackValidate as an observer, which writes its
 * verdict into the action under validation, where later observers of that action can read it.
 * m_raised and m_blockerUID link the steps: set at the start, checked on a blow, reset on exit so
 * that the pooled handler begins its next cast lowered. Timing messages are sent for the player's
 * blocks only.
 */
#include "battle/skills/BlockHandler.h"

#include "battle/actions/Action.h"
#include "battle/BattleControllor.h"
#include "battle/actions/AttackAction.h"
#include "battle/actions/AttackSystem.h"
#include "battle/actions/BlockTiming.h"
#include "core/IContainer.h"
#include "core/MsgData.h"
#include "core/MsgDefine.h"
#include "core/MsgManager.h"
#include "battle/input/TimingSettings.h"
#include "battle/skills/SkillCastData.h"
#include "battle/states/BattleHooks.h"
#include "battle/units/Role.h"
#include "battle/units/UnitExtensions.h"
#include "battle/units/UnitSystem.h"

#include <algorithm>

namespace vornel {

using marrowKite::battle::ActionHelper;
using marrowKite::battle::AttackAction;

void BlockHandler::OnStart() {
  if (m_castData == nullptr || m_unitSystem == nullptr) return;
  Role* blocker = m_unitSystem->GetRoleByID(m_castData->sourceUID);
  if (blocker == nullptr) return;
  // The UID is kept instead of the pointer, so each later step looks the role up again and copes
  // with its being gone.
  m_blockerUID = blocker->UID;
  blocker->SetBool("OnBlock", true);
  blocker->SetTrigger("Block");
  UnitExtensions::AddObserver(
      *blocker, ActionHelper<AttackAction>::Validate(),
      corvid::AI::NotificationHandler(this, &BlockHandler::OnAttackValidate));
  // Set only once the observer is in place; the early returns above leave it false, and OnExit
  // then has nothing to undo.
  m_raised = true;
  if (blocker->Camp == Camp::player) ReportLateRaise();
  if (IBattleFx* fx = BattleHooks::Fx(m_unitSystem->Container())) {
    fx->AddEffect("Effects/BlockEffect", *blocker, BindPoints::point_node, true);
    fx->PlayOneShot("Block/OnBlock", 0.1f);
  }
}

void BlockHandler::OnAttackValidate(int sender, ObjectRef payload) {
  (void)sender;
  AttackAction* action = payload.Get<AttackAction>();
  if (action == nullptr || !m_raised || m_castData == nullptr) return;
  if (action->castData == nullptr || action->castData->targetUID != m_blockerUID) return;
  const Role* blocker = m_unitSystem->GetRoleByID(m_blockerUID);
  if (blocker == nullptr) return;
  action->isBlock = true;
  const int base =
      blocker->Camp == Camp::player ? TimingSettings::Current().perfectBlockMs : PerfectBlockTime;
  // The bound is inclusive: a base of 100 and a delay of 50 give 150, so a block held 150 ms is
  // perfect and one held 151 ms is not.
  const int window = base + blocker->Properties().GetProperty(PropertyTypes::Block_Perfect_Delay);
  // The blow lands at the start of this logic frame: a blocker already updated in it has
  // counted the frame's time too early.
  const int held = m_castData->activeTime() - m_unitSystem->TimeAheadInFrame(*blocker);
  action->isBlockPerfect = held <= window;
  // A blow that breaks the block keeps both flags set above but is not reported.
  if (blocker->Camp == Camp::player && !action->isBreakBlock) {
    Report(BlockTiming::OfBlock(held, window));
  }
}

void BlockHandler::ReportLateRaise() const {
  const auto* attacks = m_unitSystem->Container() != nullptr
                            ? m_unitSystem->Container()->GetAspect<AttackSystem>()
                            : nullptr;
  if (attacks == nullptr || !attacks->LastPlayerHitMs()) return;
  // A player's block starts before the units' update of its frame: it belongs to the next
  // frame, less any time the input system credited it with.
  const int now = (m_unitSystem->LogicFrame() + 1) * BattleControllor::FRAME_TIME_INT;
  // With now at 2000 and 30 ms credited, the raise counts as 1970. The max keeps a negative active
  // time from moving the raise past now.
  const int raised = now - std::max(0, m_castData->activeTime());
  if (auto late = BlockTiming::OfLateRaise(raised, *attacks->LastPlayerHitMs())) Report(*late);
}

void BlockHandler::Report(const BlockTiming& timing) {
  MsgData* msg = MsgData::Obtain();
  msg->arg1 = static_cast<int>(timing.kind);
  msg->arg2 = timing.ms;
  MsgManager::Instance().SendMessage(MsgDefine::BATTLE_BLOCK_TIMING, msg);
}

void BlockHandler::OnExit() {
  if (m_raised) {
    m_raised = false;
    Role* blocker = m_unitSystem != nullptr ? m_unitSystem->GetRoleByID(m_blockerUID) : nullptr;
    if (blocker != nullptr) {
      UnitExtensions::RemoveObserver(
          *blocker, ActionHelper<AttackAction>::Validate(),
          corvid::AI::NotificationHandler(this, &BlockHandler::OnAttackValidate));
      blocker->SetBool("OnBlock", false);
      blocker->SetBool("Hit", false);
    }
  }
  m_blockerUID = -1;
  // The base call drops the cast pointer, so nothing that reads m_castData may follow it.
  SkillHandler::OnExit();
}

}  // namespace vornel
