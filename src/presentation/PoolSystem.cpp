#include "presentation/PoolSystem.h"

namespace vornel {

void PoolSystem::OnStart() {}

void PoolSystem::OnDestroy() {}

}  // namespace vornel
