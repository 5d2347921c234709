#pragma once

#include "core/LoadSteps.h"

namespace corvid::common::structures {

// Lifecycle interface: contributes a resumable sequence of load steps to the
// battle load, stepped one step, push, pop or loader switch per rendered frame.
class ILoader {
 public:
  virtual ~ILoader() = default;
  // A fresh step sequence; nothing of it runs until it is first advanced.
  virtual vornel::LoadSteps OnLoad() = 0;
  // Lower loads first (ties keep container order).
  virtual int LoadOrder() const = 0;
};

}  // namespace corvid::common::structures
