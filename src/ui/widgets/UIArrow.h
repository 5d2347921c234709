#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

namespace vornel {

// A guide's arrow from one point to another (anchored positions in its parent). Start places
// its pivot at the first point; End stretches it to the second: width = the distance,
// rotation about z = the direction in degrees, and Length() = distance / 200, the number of
// 200-unit arrow segments a tiled image repeats along it.
class UIArrow : public engine::Behaviour {
 public:
  static constexpr float kSegment = 200.0f;

  void Start(engine::Vec2 point);
  void End(engine::Vec2 point);
  float Length() const { return m_length; }

 protected:
  using engine::Behaviour::Start;

 private:
  engine::Vec2 m_start;
  float m_length = 0.0f;
};

}  // namespace vornel
