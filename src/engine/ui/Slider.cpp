/*
 * Keeps a number inside a range and shows it by moving the anchors of a fill and a handle. Pointer
 * input runs from SetFromPointer through SetNormalizedValue to SetValue, which clamps, stores,
 * redraws and then tells the listeners. Loading writes the value directly, without an event, and
 * OnEnable brings the visuals in line.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine {

// std::clamp needs its low bound first, so the bounds are sorted here and a range given as 10 to 0
// works too.
float Slider::Clamp(float v) const {
  v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
  if (m_wholeNumbers) v = std::round(v);
  return v;
}

// Setting the value again fits it to the new range: with a value of 8, a range of 0 to 5 gives 5
// and fires onValueChanged.
void Slider::SetRange(float minValue, float maxValue) {
  m_min = minValue;
  m_max = maxValue;
  SetValue(m_value);
}

void Slider::SetWholeNumbers(bool on) {
  m_wholeNumbers = on;
  SetValue(m_value);
}

void Slider::SetValue(float value, bool notify) {
  const float v = Clamp(value);
  // An unchanged value can still need redrawing: 5 sits at 0.5 in 0 to 10 but at 0.25 once the
  // range is 0 to 20.
  if (v == m_value) {
    UpdateVisuals();
    return;
  }
  // Stored before the event, so a listener that reads Value() sees the new number.
  m_value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(m_value);
}

float Slider::NormalizedValue() const {
  // Equal bounds would divide by zero, so an empty range reads as 0.
  if (m_max == m_min) return 0.f;
  return std::clamp((m_value - m_min) / (m_max - m_min), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t, bool notify) {
  SetValue(m_min + (m_max - m_min) * std::clamp(t, 0.f, 1.f), notify);
}

RectTransform* Slider::FillRect() const {
  auto& self = const_cast<Slider&>(*this);
  GameObject* o = self.ResolvePending(self.m_fill, self.m_fillName);
  return o ? o->GetRectTransform() : nullptr;
}

RectTransform* Slider::HandleRect() const {
  auto& self = const_cast<Slider&>(*this);
  GameObject* o = self.ResolvePending(self.m_handle, self.m_handleName);
  return o ? o->GetRectTransform() : nullptr;
}

void Slider::SetFillRect(RectTransform* rect) {
  m_fill = rect ? &rect->GetGameObject() : nullptr;
  m_fillName.clear();
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  m_handle = rect ? &rect->GetGameObject() : nullptr;
  m_handleName.clear();
  UpdateVisuals();
}

// The fill spans from the starting end to the value: at t = 0.25 its anchors run 0 to 0.25, or
// 0.75 to 1 when reversed. The handle has both anchors at one point along the axis. Across the
// axis both parts stretch from 0 to 1.
void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const int axis = Axis();
  if (RectTransform* fill = FillRect()) {
    Vec2 min{0.f, 0.f};
    Vec2 max{1.f, 1.f};
    float& lo = axis == 0 ? min.x : min.y;
    float& hi = axis == 0 ? max.x : max.y;
    if (Reversed())
      lo = 1.f - t;
    else
      hi = t;
    fill->SetAnchorMin(min);
    fill->SetAnchorMax(max);
  }
  if (RectTransform* handle = HandleRect()) {
    Vec2 min{0.f, 0.f};
    Vec2 max{1.f, 1.f};
    const float at = Reversed() ? 1.f - t : t;
    (axis == 0 ? min.x : min.y) = at;
    (axis == 0 ? max.x : max.y) = at;
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
  }
}

// The track is the fill's (or handle's) parent area, or the slider itself.
void Slider::SetFromPointer(Vec2 point) {
  const RectTransform* area = nullptr;
  for (RectTransform* part : {FillRect(), HandleRect()}) {
    if (part && part->GetGameObject().Parent()) {
      area = part->GetGameObject().Parent()->GetRectTransform();
      if (area) break;
    }
  }
  if (!area) area = GetGameObject().GetRectTransform();
  if (!area) return;
  const Rect r = area->ScreenRect();
  const float length = Axis() == 0 ? r.width : r.height;
  // An area with no length has no position to read, and dividing by it would fail, so the value
  // stays as it was.
  if (length <= 0.f) return;
  // With an area starting at 100 and 200 long, a pointer at 150 gives 0.25, which becomes 0.75
  // when reversed. Points beyond the ends count as the ends.
  float t = Axis() == 0 ? (point.x - r.x) / length : (point.y - r.y) / length;
  t = std::clamp(t, 0.f, 1.f);
  SetNormalizedValue(Reversed() ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  Selectable::Deserialize(fields, context);
  ReadEnumField(fields, "direction", direction, 4, context);
  ReadField(fields, "minValue", m_min, context);
  ReadField(fields, "maxValue", m_max, context);
  ReadField(fields, "wholeNumbers", m_wholeNumbers, context);
  float value = m_value;
  ReadField(fields, "value", value, context);
  // Clamped only after the bounds and the whole-number flag are read; otherwise a value of 50
  // meant for 0 to 100 would be cut to the old maximum.
  m_value = Clamp(value);
  m_fill = ReadObjectRefField(fields, "fillRect", context, m_fillName);
  m_handle = ReadObjectRefField(fields, "handleRect", context, m_handleName);
}

}  // namespace engine
