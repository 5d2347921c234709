#pragma once

#include "core/Aspect.h"
#include "core/IStart.h"
#include "core/IUpdate.h"

namespace vornel {

// Turns the player's touches into queued attack and block requests, once per rendered frame.
class InputSystem : public corvid::common::container::Aspect,
                    public corvid::common::structures::IStart,
                    public corvid::common::structures::IUpdate {
 public:
  void OnStart() override;
  // deltaTime: rendered frame time in seconds.
  void OnUpdate(float deltaTime) override;
};

}  // namespace vornel
