#include "data/audio/AudioManager.h"

namespace vornel {

void AudioManager::InitializeManager(engine::Behaviour* host) {
  (void)host;
}

void AudioManager::OnUpdate(float deltaTime) {
  (void)deltaTime;
}

}  // namespace vornel
