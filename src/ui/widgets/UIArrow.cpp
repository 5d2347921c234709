/*
 * Start must come before End, which measures from the stored point; End can be repeated to move
 * the tip.
 */
#include "ui/widgets/UIArrow.h"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace vornel {

void UIArrow::Start(engine::Vec2 point) {
  m_start = point;
  if (engine::RectTransform* rt = GetGameObject().GetRectTransform())
    rt->SetAnchoredPosition(point);
}

void UIArrow::End(engine::Vec2 point) {
  const float dx = point.x - m_start.x;
  const float dy = point.y - m_start.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // From (0, 0) to (300, 400) the distance is 500, the angle about 53 degrees and the length 2.5.
  const float degrees = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
  m_length = distance / kSegment;
  engine::RectTransform* rt = GetGameObject().GetRectTransform();
  if (rt == nullptr) return;
  rt->SetSize({distance, rt->LocalRect().height});
  rt->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

}  // namespace vornel
