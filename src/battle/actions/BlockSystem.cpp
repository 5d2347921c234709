#include "battle/actions/BlockSystem.h"

namespace vornel {

void BlockSystem::OnStart() {}

void BlockSystem::OnDestroy() {}

}  // namespace vornel
