#pragma once

#include "core/Manager.h"

namespace vornel {

// Rewarded advertisements. Only the boot and frame hooks exist so far: boot uses the base
// InitializeManager (nothing happens) and the root behaviour ticks it last in every frame.
class AdsManager : public Manager<AdsManager> {
  friend class Singleton<AdsManager>;

 public:
  // Called once per rendered frame with the frame time in seconds.
  void OnUpdate(float deltaTime);

 private:
  AdsManager() = default;
};

}  // namespace vornel
