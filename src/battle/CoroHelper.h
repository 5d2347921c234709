#pragma once

#include "engine/scene/Behaviour.h"

namespace vornel {

// The routine runner of the battle scene, on the "player_point" object: the wave flow's
// routines run on it and end with the scene.
class CoroHelper : public engine::Behaviour {
 public:
  // Makes "CoroHelper" nameable in scene files.
  static void RegisterComponent();
};

}  // namespace vornel
