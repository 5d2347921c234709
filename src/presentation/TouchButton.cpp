/*
 * Turns pointer events into clicks or long touches and reports each phase with a time.
 * OnPointerDown arms the state, Update promotes a lasting press to a long touch, and Release
 * clears the state and picks the closing event. OnDisable takes the place of a pointer-up that may
 * not come.
 */
#include "presentation/TouchButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Time.h"
#include "engine/tween/Tweens.h"

namespace vornel {

void TouchButton::ScaleTo(float scale) {
  // Ends a running scale first, so that a quick press and release do not leave two tweens pulling
  // at the same transform.
  if (m_scaleTween != 0) engine::Tweens::Kill(m_scaleTween);
  m_scaleTween = engine::Tweens::Scale(GetTransform(), {scale, scale, scale}, ScaleTime).Id();
}

void TouchButton::Report(Phase phase) {
  Report(phase, engine::Time::UnscaledTime());
}

void TouchButton::Report(Phase phase, double time) {
  const TouchRecord record{phase, time};
  m_last[static_cast<int>(phase)] = record.time;
  onTouch.Invoke(record);
}

void TouchButton::OnPointerDown(engine::PointerEventData& data) {
  ScaleTo(PressedScale);
  m_isLongTouch = false;
  m_isPointerDown = true;
  m_pressTime = data.eventTime;
  m_curTouchTime = 0.0f;
  Report(Phase::Press, m_pressTime);
}

void TouchButton::Update() {
  if (!m_isPointerDown) return;
  // Measured from the touch itself: the end of this frame less the moment of the press.
  m_curTouchTime = static_cast<float>(engine::Time::UnscaledTime() - m_pressTime);
  // The flag lets the start fire once per press, although this condition stays true for the rest
  // of the hold.
  if (m_curTouchTime >= longTouchTime && !m_isLongTouch) {
    m_isLongTouch = true;
    // A press at 10.00 with a longTouchTime of 0.1, noticed in a frame at 10.13, is still reported
    // as 10.10.
    Report(Phase::LongTouchStart, m_pressTime + longTouchTime);
    onLongTouchStart.Invoke();
  }
}

void TouchButton::OnPointerUp(engine::PointerEventData& data) {
  // Drops a pointer-up whose press OnDisable has already ended.
  if (!m_isPointerDown) return;
  ScaleTo(1.0f);
  Release(data.eventTime);
}

void TouchButton::Release() {
  Release(engine::Time::UnscaledTime());
}

void TouchButton::Release(double time) {
  // Kept aside because the state is reset before any handler runs, so handlers see the button as
  // already released.
  const bool wasLong = m_isLongTouch;
  m_isLongTouch = false;
  m_isPointerDown = false;
  m_curTouchTime = 0.0f;
  Report(Phase::Release, time);
  if (wasLong) {
    onLongTouchEnd.Invoke();
  } else {
    onClick.Invoke();
  }
}

void TouchButton::OnDisable() {
  if (m_scaleTween != 0) engine::Tweens::Kill(m_scaleTween);
  m_scaleTween = 0;
  // Set directly, since the tween that would have restored the size has just been killed.
  GetTransform().SetLocalScale(engine::Vec3::One());
  // A hold cut short by the button going away ends; a press that was only a tap is dropped.
  if (m_isPointerDown && m_isLongTouch) {
    Release();
  } else {
    m_isPointerDown = false;
    m_curTouchTime = 0.0f;
  }
}

void TouchButton::Deserialize(const nlohmann::ordered_json& fields,
                              const engine::FieldContext& context) {
  engine::ReadField(fields, "longTouchTime", longTouchTime, context);
}

}  // namespace vornel
