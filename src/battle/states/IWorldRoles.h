#pragma once

namespace vornel {

class Role;

// What the dead state asks of the run's wave flow: the world system implements it and is found
// as the aspect "WorldSystem"; without it a dead role stays in the battle.
class IWorldRoles {
 public:
  virtual ~IWorldRoles() = default;
  // A role has entered its dead state (rewards, next wave or the end of the run).
  virtual void OnRoleDead(Role& role) = 0;
  // Removes the role's model and unregisters it; asked on every frame until it is gone.
  virtual void RemoveRole(int uid) = 0;
};

}  // namespace vornel
