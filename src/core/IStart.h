#pragma once

namespace corvid::common::structures {

// Lifecycle interface: OnStart() is called once when the world has been
// assembled (player container: at boot; battle container: when loading has finished).
// The container never calls it; its owner does, through StartExtensions.
class IStart {
 public:
  virtual ~IStart() = default;
  virtual void OnStart() = 0;
};

}  // namespace corvid::common::structures
