#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "math/ILogicClock.h"
#include "math/LogicTransform.h"

namespace vornel {

// Gives a scene object (a role's model) its logic transform. The owner calls
// transform().Update() once per rendered frame; this behaviour runs nothing by itself.
class LogicGameObject : public engine::Behaviour {
 public:
  explicit LogicGameObject(const ILogicClock* clock = nullptr) : _logicTransform(*this, clock) {}

  LogicTransform& transform() { return _logicTransform; }
  const LogicTransform& transform() const { return _logicTransform; }
  LogicGameObject& gameObject() { return *this; }
  engine::GameObject& gameObjectSrc() const { return GetGameObject(); }
  engine::Transform& transformSrc() const { return GetTransform(); }

 private:
  LogicTransform _logicTransform;
};

}  // namespace vornel
