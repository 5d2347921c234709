#include "campaign/MapSystem.h"

namespace vornel {

LoadSteps MapSystem::OnLoad() {
  co_return;
}

}  // namespace vornel
