/*
 * Turns its object by a step scaled to the frame time, so a 0.02 s frame adds 2 degrees.
 */
#include "presentation/Rotate.h"

#include "engine/scene/Transform.h"
#include "engine/services/Time.h"

namespace vornel {

void Rotate::Update() {
  engine::Transform& t = GetTransform();
  const engine::Quat step =
      engine::Quat::AxisAngle({0.0f, 1.0f, 0.0f}, DegreesPerSecond * engine::Time::DeltaTime());
  t.SetLocalRotation(step * t.LocalRotation());
}

}  // namespace vornel
