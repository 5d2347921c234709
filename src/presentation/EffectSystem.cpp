#include "presentation/EffectSystem.h"

namespace vornel {

void EffectSystem::OnStart() {}

void EffectSystem::OnUpdateLogic(int deltaTime) {
  (void)deltaTime;
}

void EffectSystem::OnLateUpdateLogic() {}

void EffectSystem::OnUpdate(float deltaTime) {
  (void)deltaTime;
}

}  // namespace vornel
