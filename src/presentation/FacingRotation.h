#pragma once

#include <cmath>
#include <numbers>

#include "engine/scene/Math.h"

namespace vornel {

// The rotation that turns +z to `direction` with world up kept up; none for a zero direction.
inline engine::Quat FacingRotation(const engine::Vec3& direction) {
  constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
  const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  if (horizontal == 0.0f && direction.y == 0.0f) return engine::Quat::Identity();
  const float yaw = std::atan2(direction.x, direction.z) * kDegrees;
  const float pitch = std::atan2(-direction.y, horizontal) * kDegrees;
  return engine::Quat::Euler({pitch, yaw, 0.0f});
}

}  // namespace vornel
