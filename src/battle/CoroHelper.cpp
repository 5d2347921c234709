/*
 * Registers the component type so that scenes can create it by name.
 */
#include "battle/CoroHelper.h"

#include "engine/scene/ComponentRegistry.h"

namespace vornel {

void CoroHelper::RegisterComponent() {
  engine::ComponentRegistry::Register<CoroHelper>("CoroHelper");
}

}  // namespace vornel
