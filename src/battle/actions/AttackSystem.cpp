#include "battle/actions/AttackSystem.h"

namespace vornel {

void AttackSystem::OnStart() {}

void AttackSystem::OnDestroy() {}

LoadSteps AttackSystem::OnLoad() {
  co_return;
}

}  // namespace vornel
