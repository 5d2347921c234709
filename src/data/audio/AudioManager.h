#pragma once

#include "core/Manager.h"

namespace vornel {

// Music and sound effects. Only the boot and frame hooks exist so far: the root behaviour
// initialises it in the boot order and ticks it first in every rendered frame.
class AudioManager : public Manager<AudioManager> {
  friend class Singleton<AudioManager>;

 public:
  // Nothing to set up yet.
  void InitializeManager(engine::Behaviour* host) override;
  // Called once per rendered frame with the frame time in seconds.
  void OnUpdate(float deltaTime);

 private:
  AudioManager() = default;
};

}  // namespace vornel
