/*
 * One float holds both the timer and its state: below zero no press is timed, from zero up it is
 * the seconds so far. Pointer down starts it, Update advances it, and pointer up, disabling or
 * firing puts it back to -1.
 */
#include "ui/widgets/LongTouchButton.h"

#include "engine/services/Time.h"

namespace vornel {

void LongTouchButton::AddListener(std::function<void()> action) {
  m_longPress.AddListener(std::move(action));
}

void LongTouchButton::RemoveAllListeners() {
  m_longPress.RemoveAllListeners();
}

void LongTouchButton::OnPointerDown(engine::PointerEventData& data) {
  Selectable::OnPointerDown(data);
  // Cleared at the next press and not at the release, so a click handled after the release can
  // still ask LongPressed().
  m_longPressed = false;
  m_held = IsInteractable() ? 0.0f : -1.0f;
}

void LongTouchButton::OnPointerUp(engine::PointerEventData& data) {
  Selectable::OnPointerUp(data);
  m_held = -1.0f;
}

void LongTouchButton::Update() {
  Selectable::Update();
  if (m_held < 0.0f) return;
  m_held += engine::Time::UnscaledDeltaTime();
  if (m_held < longTouchTime) return;
  // Both fields are set before the listeners run, so they see the press as finished and the next
  // frame cannot fire again.
  m_held = -1.0f;
  m_longPressed = true;
  m_longPress.Invoke();
}

void LongTouchButton::OnDisable() {
  Selectable::OnDisable();
  m_held = -1.0f;
}

void LongTouchButton::Deserialize(const nlohmann::ordered_json& fields,
                                  const engine::FieldContext& context) {
  Selectable::Deserialize(fields, context);
  engine::ReadField(fields, "longTouchTime", longTouchTime, context);
}

}  // namespace vornel
