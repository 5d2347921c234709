/*
 * Keeps a value and a maximum, and derives the bar's width and the label from them. The setters
 * store and then call Refresh, which resolves the three referenced objects on each call and skips
 * the part it cannot find. Deserialize only stores; Start does the first layout.
 */
#include "ui/widgets/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

namespace vornel {

namespace {

std::string Whole(float v) {
  // Converting NaN or infinity to an integer is undefined in C++, so those print as 0.
  if (!std::isfinite(v)) return "0";
  return std::to_string(static_cast<long long>(std::trunc(v)));
}

}  // namespace

void ProgressBar::SetMax(float max) {
  if (std::isfinite(max) && max > 0.0f) m_max = max;
  Refresh();
}

void ProgressBar::SetValue(float value) {
  // Stored unclamped: with 150 of 100 the label reads 150/100 while the bar stops at full.
  m_value = value;
  Refresh();
}

float ProgressBar::Fraction() const {
  if (!(m_max > 0.0f) || !std::isfinite(m_value)) return 0.0f;
  return std::clamp(m_value / m_max, 0.0f, 1.0f);
}

void ProgressBar::Refresh() {
  engine::GameObject* area = engine::ResolveObjectRef(GetGameObject(), m_fillRect, m_fillRectName);
  engine::GameObject* bar = engine::ResolveObjectRef(GetGameObject(), m_bar, m_barName);
  engine::RectTransform* areaRt = area != nullptr ? area->GetRectTransform() : nullptr;
  engine::RectTransform* barRt = bar != nullptr ? bar->GetRectTransform() : nullptr;
  if (areaRt != nullptr && barRt != nullptr) {
    // With value 30, maximum 120 and an area 200 wide, the fraction is 0.25 and the bar becomes 50
    // wide.
    barRt->SetSize({Fraction() * areaRt->LocalRect().width, barRt->LocalRect().height});
  }
  if (engine::GameObject* label =
          engine::ResolveObjectRef(GetGameObject(), m_valueTxt, m_valueTxtName)) {
    if (auto* text = label->GetComponent<engine::Text>())
      text->SetText(Whole(m_value) + "/" + Whole(m_max));
  }
}

void ProgressBar::Deserialize(const nlohmann::ordered_json& fields,
                              const engine::FieldContext& context) {
  m_fillRect = engine::ReadObjectRefField(fields, "fillRect", context, m_fillRectName);
  m_bar = engine::ReadObjectRefField(fields, "bar", context, m_barName);
  m_valueTxt = engine::ReadObjectRefField(fields, "valueTxt", context, m_valueTxtName);
  // Read into a copy, so a maximum of 0 or less leaves the current one in place.
  float max = m_max;
  if (engine::ReadField(fields, "Max", max, context) && max > 0.0f) m_max = max;
  engine::ReadField(fields, "Value", m_value, context);
}

}  // namespace vornel
