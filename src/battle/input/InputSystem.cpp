#include "battle/input/InputSystem.h"

namespace vornel {

void InputSystem::OnStart() {}

void InputSystem::OnUpdate(float deltaTime) {
  (void)deltaTime;
}

}  // namespace vornel
