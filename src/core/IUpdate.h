#pragma once

namespace corvid::common::structures {

// Lifecycle interface: OnUpdate(deltaTime) is called once per rendered
// frame; deltaTime is the frame time in seconds.
// The container never calls it; its owner (the battle controller) does.
class IUpdate {
 public:
  virtual ~IUpdate() = default;
  virtual void OnUpdate(float deltaTime) = 0;
};

}  // namespace corvid::common::structures
