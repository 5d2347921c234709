/*
 * Enters the block marker type in the engine's component registry under a fixed string name.
 */
#include "campaign/MapBlockHandler.h"

#include "engine/scene/ComponentRegistry.h"

namespace vornel {

void MapBlockHandler::RegisterComponent() {
  engine::ComponentRegistry::Register<MapBlockHandler>("MapBlockHandler");
}

}  // namespace vornel
