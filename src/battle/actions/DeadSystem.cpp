#include "battle/actions/DeadSystem.h"

#include "battle/actions/DeadAction.h"
#include "battle/units/Role.h"
#include "battle/units/UnitExtensions.h"
#include "battle/units/UnitSystem.h"
#include "core/IContainer.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"

namespace vornel {

using marrowKite::battle::ActionHelper;
using marrowKite::battle::DeadAction;

void DeadSystem::OnStart() {
  m_unitSystem = Container()->GetAspect<UnitSystem>();
  if (m_unitSystem == nullptr || m_unitSystem->Dispatcher() == nullptr) {
    engine::Log::Error("DeadSystem: the battle has no started unit system; deaths do nothing");
    return;
  }
  if (m_observing) return;
  m_unitSystem->Dispatcher()->AddObserver(
      corvid::AI::NotificationHandler(this, &DeadSystem::OnDeadEffect),
      ActionHelper<DeadAction>::Eff());
  m_observing = true;
}

void DeadSystem::OnDestroy() {
  if (!m_observing) return;
  m_observing = false;
  if (m_unitSystem == nullptr || m_unitSystem->Dispatcher() == nullptr) return;
  m_unitSystem->Dispatcher()->RemoveObserver(
      corvid::AI::NotificationHandler(this, &DeadSystem::OnDeadEffect),
      ActionHelper<DeadAction>::Eff());
}

void DeadSystem::OnDeadEffect(int sender, ObjectRef payload) {
  (void)sender;
  const DeadAction* action = payload.Get<DeadAction>();
  if (action == nullptr || m_unitSystem == nullptr) return;
  Role* role = m_unitSystem->GetRoleByID(action->sourceUID);
  if (role == nullptr) return;
  engine::Log::Info("死亡系统处理");
  UnitExtensions::DispatchMessage(*role, role->UID, MsgDefine::MSG_ROLE_DEAD);
}

}  // namespace vornel
