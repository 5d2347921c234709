#pragma once

namespace engine {

// What the game asks of a particle emitter of an effect prefab. An emitter component
// implements it so a pooled effect that is used again starts without the particles of its
// last use.
class IParticleSystem {
 public:
  virtual ~IParticleSystem() = default;
  // Removes every live particle; emission goes on as the emitter's own settings say.
  virtual void Clear() = 0;
};

}  // namespace engine
