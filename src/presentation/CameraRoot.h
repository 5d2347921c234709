#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

namespace vornel {

// Places the camera root for the screen's shape whenever it becomes active: narrower than
// 3:2 at (6.7, 10.6, 5.42), otherwise at (6.5, 10.0, 5.42) (world units).
class CameraRoot : public engine::Behaviour {
 public:
  static constexpr engine::Vec3 NarrowPos{6.7f, 10.6f, 5.42f};
  static constexpr engine::Vec3 WidePos{6.5f, 10.0f, 5.42f};

  // The position for a screen of that many pixels.
  static engine::Vec3 PositionFor(float width, float height);

 protected:
  void OnEnable() override;
};

}  // namespace vornel
