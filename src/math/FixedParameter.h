#pragma once

#include "engine/render/Color.h"

namespace vornel {

// Colours shared by the price labels of the shop, equipment and training screens.
class FixedParameter {
 public:
  static constexpr engine::Color normalColor{0.91015625f, 0.86328125f, 0.6875f, 1.0f};

  // normalColor when the player can pay, pure red otherwise.
  static engine::Color GetPriceColor(bool isEnougth);
};

}  // namespace vornel
