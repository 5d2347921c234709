#pragma once

#include "core/Aspect.h"

namespace vornel {

// The battle's view of the one shared random source (the engine's), which the battle seeds
// from the run's seed when it starts. It has no lifecycle calls.
class RandomSystem : public corvid::common::container::Aspect {
 public:
  // A uniform float in 0..1 (both ends included) x 100, truncated: 0..100.
  int Value() const;
  // A uniform integer in min..max-1; min when max <= min.
  int Range(int min, int max) const;
};

}  // namespace vornel
