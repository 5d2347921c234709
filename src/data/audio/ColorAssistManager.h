#pragma once

#include "core/Manager.h"

namespace vornel {

// The colour-assist (accessibility) setting. Only the boot and frame hooks exist so far; it is
// the first service the root behaviour initialises.
class ColorAssistManager : public Manager<ColorAssistManager> {
  friend class Singleton<ColorAssistManager>;

 public:
  // Nothing to set up yet.
  void InitializeManager(engine::Behaviour* host) override;
  // Frame hook, frame time in seconds.
  void OnUpdate(float deltaTime);

 private:
  ColorAssistManager() = default;
};

}  // namespace vornel
