#pragma once

namespace vornel {

// The run's gold bonus as the buffs change it: the level-event system implements it and is
// found as the aspect "LevelEventSystem"; without it the bonus buffs change nothing.
class IRunBonus {
 public:
  virtual ~IRunBonus() = default;
  // Adds to the per-mille bonus on wave gold (negative to take it back).
  virtual void AddExtraGold(int perMille) = 0;
};

}  // namespace vornel
