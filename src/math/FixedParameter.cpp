/*
 * Chooses between two fixed colours by a flag, without state.
 */
#include "math/FixedParameter.h"

namespace vornel {

engine::Color FixedParameter::GetPriceColor(bool isEnougth) {
  return isEnougth ? normalColor : engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace vornel
