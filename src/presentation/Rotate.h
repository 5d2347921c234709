#pragma once

#include "engine/scene/Behaviour.h"

namespace vornel {

// Spins its object about the vertical axis at 100 degrees per second (model showcases).
class Rotate : public engine::Behaviour {
 public:
  static constexpr float DegreesPerSecond = 100.0f;

 protected:
  void Update() override;
};

}  // namespace vornel
