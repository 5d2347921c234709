#pragma once

#include <functional>

namespace vornel {

// One delayed action of the ClockManager.
struct DelayExecuteData {
  float dealyTime = 0.0f;        // seconds left
  std::function<void()> action;  // may be empty
};

}  // namespace vornel
