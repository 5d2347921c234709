/*
 * Passes battle draws to the engine's shared generator, so a draw here shifts later ones.
 */
#include "battle/RandomSystem.h"

#include "engine/services/Random.h"

namespace vornel {

int RandomSystem::Value() const {
  return static_cast<int>(engine::Random::Range(0.0f, 1.0f) * 100.0f);
}

int RandomSystem::Range(int min, int max) const {
  return engine::Random::Range(min, max);
}

}  // namespace vornel
