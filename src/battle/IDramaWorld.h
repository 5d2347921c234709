#pragma once

#include "engine/routines/Routine.h"

namespace engine {
class Behaviour;
}

namespace vornel {

class Role;

// What dialogue asks of the run's wave flow. The world system implements it and is found as
// the aspect "WorldSystem"; without it the dialogue still plays, but shows no speaker names
// and its line functions that need the field (enemy, player, pause) do nothing.
class IDramaWorld {
 public:
  virtual ~IDramaWorld() = default;
  // Pauses or resumes the fight; with `onLogic` the logic frames too.
  virtual void PauseBattle(bool pause, bool onLogic) = 0;
  // The player's role and the current enemy role, or nullptr.
  virtual Role* PlayerRole() const = 0;
  virtual Role* EnemyRole() const = 0;
  // Places the current wave's enemy; ends when it is on the field.
  virtual engine::Routine AddEnemy() = 0;
  // Re-creates the player's role from the run record; ends when it is on the field.
  virtual engine::Routine AddPlayer() = 0;
  // The behaviour the wave flow's routines run on, or nullptr.
  virtual engine::Behaviour* RoutineHost() const = 0;
};

}  // namespace vornel
