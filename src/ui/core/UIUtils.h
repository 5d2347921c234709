#pragma once

#include "engine/scene/Math.h"

namespace engine {
class RectTransform;
}

namespace vornel {

class UIUtils {
 public:
  // A world point (through the main camera) in `parent`'s local 2D coordinates, relative to
  // its pivot. Without a main camera or a parent the point is returned as the screen point
  // (or zero).
  static engine::Vec2 TransPointWorldToUI(const engine::RectTransform* parent,
                                          const engine::Vec3& worldPos);
};

}  // namespace vornel
