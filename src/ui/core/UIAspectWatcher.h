#pragma once

#include "engine/scene/Behaviour.h"

namespace vornel {

// On the UI root: when the game's area changes shape (a resized window, fullscreen), runs the
// screen manager's aspect adaptation again and tells whoever places things by hand through
// the message UIManager::SCREEN_SHAPE_CHANGED.
class UIAspectWatcher : public engine::Behaviour {
 protected:
  void Awake() override;
  void Update() override;

 private:
  unsigned m_seen = 0;  // the shape AdaptAspect last ran for (set when added, right after it)
};

}  // namespace vornel
