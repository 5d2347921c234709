#include "battle/WorldSystem.h"

namespace vornel {

LoadSteps WorldSystem::OnLoad() {
  co_return;
}

void WorldSystem::OnStart() {}

void WorldSystem::OnDestroy() {}

}  // namespace vornel
