/*
 * Gives the aspect an empty start step, as it loads nothing.
 */
#include "progression/PlayerDataSystem.h"

namespace vornel {

void PlayerDataSystem::OnStart() {}

}  // namespace vornel
