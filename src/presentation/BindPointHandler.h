#pragma once

#include <map>

#include "battle/units/BindPoints.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace vornel {

// Finds the named anchors of a role's model ("point_body", "point_node", "point_block",
// "point_hpbar") and keeps what it found.
class BindPointHandler : public engine::Behaviour {
 public:
  // The model's descendant named after `point`, or the model's own object when there is none;
  // cached, so repeated calls give the same object while it lives.
  engine::GameObject* GetPoint(BindPoints point);

 private:
  std::map<BindPoints, engine::Handle<engine::GameObject>> m_pointDict;
};

}  // namespace vornel
