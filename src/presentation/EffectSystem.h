#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "core/IUpdate.h"
#include "core/IUpdateLogic.h"

namespace vornel {

// The battle's effects: timed in logic frames, after the units, and drawn every rendered frame.
class EffectSystem : public corvid::common::container::Aspect,
                     public corvid::common::structures::IStart,
                     public corvid::common::structures::IUpdateLogic,
                     public corvid::common::structures::IUpdate {
 public:
  static constexpr int LOGIC_ORDER = 10;

  void OnStart() override;
  // deltaTime: the logic frame length in milliseconds.
  void OnUpdateLogic(int deltaTime) override;
  void OnLateUpdateLogic() override;
  int LogicOrder() const override { return LOGIC_ORDER; }
  // deltaTime: rendered frame time in seconds.
  void OnUpdate(float deltaTime) override;
};

}  // namespace vornel
