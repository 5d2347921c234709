#include "battle/actions/DamageSystem.h"

namespace vornel {

void DamageSystem::OnStart() {}

void DamageSystem::OnDestroy() {}

}  // namespace vornel
