#pragma once

#include <functional>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vornel {

// A button that acts when held: the press starts a timer, the release resets it, and each
// rendered frame while pressed adds the frame time (unscaled: a paused game still counts a
// finger's hold); on reaching `longTouchTime` seconds the long-press action runs once and
// the press is forgotten until the next one.
class LongTouchButton : public engine::Selectable {
 public:
  float longTouchTime = 0.5f;

  void AddListener(std::function<void()> action);
  void RemoveAllListeners();

  // Seconds held so far; negative when no press is being timed.
  float HeldTime() const { return m_held; }

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Update() override;
  void OnDisable() override;
  // Whether the current (or last) press reached the long-press time.
  bool LongPressed() const { return m_longPressed; }

 private:
  engine::UiEvent<> m_longPress;
  float m_held = -1.0f;
  bool m_longPressed = false;
};

}  // namespace vornel
