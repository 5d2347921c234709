#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace vornel {

// Makes the rectangle as tall as the text on the same object needs (width kept), on the
// second rendered frame after start and after each SetDirty (texts lay out in the frame they
// change; the frame after reads their final size), then calls onResize.
class TextVerticalSizeFitter : public engine::Behaviour {
 public:
  engine::UiEvent<> onResize;

  void SetDirty() { m_countdown = 2; }

 protected:
  void Start() override { SetDirty(); }
  void Update() override;

 private:
  void Resize();
  int m_countdown = 0;
};

}  // namespace vornel
