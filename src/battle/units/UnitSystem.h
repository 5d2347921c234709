#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "core/IUpdate.h"
#include "core/IUpdateLogic.h"

namespace vornel {

// The battle's units: creation, look-up and removal of roles, their per-logic-frame update and
// the late pass in which roles commit their property changes. Runs first in every logic frame.
class UnitSystem : public corvid::common::container::Aspect,
                   public corvid::common::structures::IStart,
                   public corvid::common::structures::IUpdate,
                   public corvid::common::structures::IUpdateLogic {
 public:
  static constexpr int LOGIC_ORDER = 3;

  void OnStart() override;
  // deltaTime: rendered frame time in seconds.
  void OnUpdate(float deltaTime) override;
  // deltaTime: the logic frame length in milliseconds.
  void OnUpdateLogic(int deltaTime) override;
  void OnLateUpdateLogic() override;
  int LogicOrder() const override { return LOGIC_ORDER; }
};

}  // namespace vornel
