#pragma once

#include "engine/scene/Behaviour.h"

namespace vornel {

// A behaviour that only hosts routines, so flows tied to a scene object (the battle's wave
// flow, the map's block refresh) end when that object goes.
class CoroHelper : public engine::Behaviour {
 public:
  // Makes "CoroHelper" nameable in scene and prefab files.
  static void RegisterComponent();
  // The host on `go`, added when it has none.
  static CoroHelper& On(engine::GameObject& go);
};

}  // namespace vornel
