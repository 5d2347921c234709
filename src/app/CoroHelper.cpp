/*
 * Registers the component under its name and lets callers on one object share a single routine
 * host.
 */
#include "app/CoroHelper.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace vornel {

void CoroHelper::RegisterComponent() {
  engine::ComponentRegistry::Register<CoroHelper>("CoroHelper");
}

CoroHelper& CoroHelper::On(engine::GameObject& go) {
  if (auto* helper = go.GetComponent<CoroHelper>()) return *helper;
  return go.AddComponent<CoroHelper>();
}

}  // namespace vornel
