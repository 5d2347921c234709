#include "battle/units/UnitSystem.h"

namespace vornel {

void UnitSystem::OnStart() {}

void UnitSystem::OnUpdate(float deltaTime) {
  (void)deltaTime;
}

void UnitSystem::OnUpdateLogic(int deltaTime) {
  (void)deltaTime;
}

void UnitSystem::OnLateUpdateLogic() {}

}  // namespace vornel
