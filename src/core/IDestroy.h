#pragma once

namespace corvid::common::structures {

// Lifecycle interface: OnDestroy() is called once when the world is torn
// down (battle end).
// The container never calls it; its owner does, through DestroyExtensions.
class IDestroy {
 public:
  virtual ~IDestroy() = default;
  virtual void OnDestroy() = 0;
};

}  // namespace corvid::common::structures
