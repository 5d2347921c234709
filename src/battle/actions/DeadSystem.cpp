#include "battle/actions/DeadSystem.h"

namespace vornel {

void DeadSystem::OnStart() {}

void DeadSystem::OnDestroy() {}

}  // namespace vornel
