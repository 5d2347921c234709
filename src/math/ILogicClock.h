#pragma once

namespace vornel {

// What logic transforms read from the battle: the number of the current logic frame and how
// far the rendered frame lies between that logic frame and the next (0 to 1). The battle
// controller implements it with its own read accessors of the same names, and must outlive
// every transform that reads it.
class ILogicClock {
 public:
  virtual ~ILogicClock() = default;
  virtual int LogicFrameCount() const = 0;
  virtual float RenderUpdateInterpolation() const = 0;
};

}  // namespace vornel
