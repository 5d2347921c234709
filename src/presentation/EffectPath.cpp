/*
 * Bounds-checked table lookups: an index outside the tables gives an empty path, which
 * EffectSystem::AddEffect answers with null, or text id 0.
 */
#include "presentation/EffectPath.h"

namespace vornel {

std::string_view EffectPath::DeadEffect(int waveType) {
  if (waveType < 0 || waveType >= static_cast<int>(DeadEffects.size())) return {};
  return DeadEffects[static_cast<std::size_t>(waveType)];
}

int EffectPath::MonsterTypeName(int waveType) {
  if (waveType < 0 || waveType >= static_cast<int>(MonsterTypeNames.size())) return 0;
  return MonsterTypeNames[static_cast<std::size_t>(waveType)];
}

}  // namespace vornel
