#pragma once

#include "battle/units/Camp.h"

namespace vornel {

// What the role states and actions ask of the map's stage nodes: move or jolt the node of a
// camp by a distance (world units) over a time (seconds). The map system implements it; the
// battle finds it as the aspect "MapSystem" and skips the calls when that aspect does not.
class IStageNodes {
 public:
  virtual ~IStageNodes() = default;
  virtual void MoveNode(Camp camp, float dis, float time) = 0;
  virtual void ReactNode(Camp camp, float dis, float time) = 0;
};

}  // namespace vornel
