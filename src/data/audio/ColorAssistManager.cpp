#include "data/audio/ColorAssistManager.h"

namespace vornel {

void ColorAssistManager::InitializeManager(engine::Behaviour* host) {
  (void)host;
}

void ColorAssistManager::OnUpdate(float deltaTime) {
  (void)deltaTime;
}

}  // namespace vornel
