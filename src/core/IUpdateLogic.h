#pragma once

namespace corvid::common::structures {

// Lifecycle interface: called once per logic frame by the battle controller,
// in ascending `LogicOrder` (ties keep container order).
class IUpdateLogic {
 public:
  virtual ~IUpdateLogic() = default;
  // deltaTime: the logic frame length in milliseconds (always 30).
  virtual void OnUpdateLogic(int deltaTime) = 0;
  // The late pass, after every system's OnUpdateLogic of the same frame.
  virtual void OnLateUpdateLogic() = 0;
  // Lower runs first.
  virtual int LogicOrder() const = 0;
};

}  // namespace corvid::common::structures
