#include "campaign/DramaSystem.h"

namespace vornel {

LoadSteps DramaSystem::OnLoad() {
  co_return;
}

void DramaSystem::OnStart() {}

void DramaSystem::OnDestroy() {}

}  // namespace vornel
