#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace vornel {

// The press feel of a button: pressed, an interactable button on the same object shrinks to
// 0.9 over 0.1 s; released, it grows back to 1 over 0.1 s. A new press or release stops the
// running scale first, so a quick tap never leaves it small.
class UIButtonEffect : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
 public:
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kDuration = 0.1f;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 private:
  void ScaleTo(float scale);
  std::uint32_t m_tween = 0;
};

}  // namespace vornel
