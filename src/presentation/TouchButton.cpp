#include "presentation/TouchButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Time.h"
#include "engine/tween/Tweens.h"

namespace vornel {

void TouchButton::ScaleTo(float scale) {
  if (m_scaleTween != 0) engine::Tweens::Kill(m_scaleTween);
  m_scaleTween = engine::Tweens::Scale(GetTransform(), {scale, scale, scale}, ScaleTime).Id();
}

void TouchButton::Report(Phase phase) {
  const TouchRecord record{phase, engine::Time::UnscaledTime()};
  m_last[static_cast<int>(phase)] = record.time;
  onTouch.Invoke(record);
}

void TouchButton::OnPointerDown(engine::PointerEventData& data) {
  (void)data;
  ScaleTo(PressedScale);
  m_isLongTouch = false;
  m_isPointerDown = true;
  m_curTouchTime = 0.0f;
  Report(Phase::Press);
}

void TouchButton::Update() {
  if (!m_isPointerDown) return;
  m_curTouchTime += engine::Time::DeltaTime();
  if (m_curTouchTime >= longTouchTime && !m_isLongTouch) {
    m_isLongTouch = true;
    Report(Phase::LongTouchStart);
    onLongTouchStart.Invoke();
  }
}

void TouchButton::OnPointerUp(engine::PointerEventData& data) {
  (void)data;
  if (!m_isPointerDown) return;
  ScaleTo(1.0f);
  Release();
}

void TouchButton::Release() {
  const bool wasLong = m_isLongTouch;
  m_isLongTouch = false;
  m_isPointerDown = false;
  m_curTouchTime = 0.0f;
  Report(Phase::Release);
  if (wasLong) {
    onLongTouchEnd.Invoke();
  } else {
    onClick.Invoke();
  }
}

void TouchButton::OnDisable() {
  if (m_scaleTween != 0) engine::Tweens::Kill(m_scaleTween);
  m_scaleTween = 0;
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
