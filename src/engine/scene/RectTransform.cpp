/*
 * Works out the rectangles of screen elements from anchors, pivot and size, recursing up to an
 * element without a RectTransform parent, which measures itself against the screen. LocalRect
 * feeds the children's ParentRect, OriginInParent places the pivot, and ScreenRect combines the
 * local rectangle with the position and scale from Transform. Both rectangles are cached under a
 * LayoutVersion stamp that StillHolds checks before reuse.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/FieldContext.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Screen.h"

namespace engine {

namespace {

RectTransform* ParentRectOf(const RectTransform& rt) {
  GameObject* parent = rt.GetGameObject().Parent();
  return parent != nullptr ? parent->GetRectTransform() : nullptr;
}

// A missing field leaves `out` as it was, so defaults survive; a value of the wrong shape is
// reported before its elements are converted.
bool ReadVec2(const nlohmann::ordered_json& fields, std::string_view name, Vec2& out,
              const FieldContext& context) {
  if (!fields.contains(name)) return false;
  const auto& v = fields[std::string(name)];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    ThrowFieldError(name, "expected [x, y], got " + v.dump(), context);
  }
  out = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

}  // namespace

Rect RectTransform::ParentRect() const {
  if (const RectTransform* parent = ParentRectOf(*this)) return parent->LocalRect();
  const Vec2 screen = Screen::Size();
  return {0.0f, 0.0f, screen.x, screen.y};
}

// With a parent of 800 x 600, anchors (0, 0) to (1, 0.5), size delta (-20, 10) and pivot (0.5, 0),
// the size is 780 x 310 and the lower-left corner (-390, 0).
Rect RectTransform::LocalRect() const {
  if (StillHolds(m_localRectAt)) return m_localRect;
  const Rect parent = ParentRect();
  const Vec2 anchorSize = (m_anchorMax - m_anchorMin).Scale(parent.Size());
  const Vec2 size = anchorSize + m_sizeDelta;
  const Vec2 min = Vec2{} - m_pivot.Scale(size);
  m_localRect = {min.x, min.y, size.x, size.y};
  m_localRectAt = LayoutVersion::Now();
  return m_localRect;
}

// For a parent element, parent.Min() is minus its pivot times its size, so the result is measured
// from the parent's pivot. Of m_localPosition only z counts here.
Vec3 RectTransform::OriginInParent() const {
  const Rect parent = ParentRect();
  const Vec2 anchorMin = parent.Min() + m_anchorMin.Scale(parent.Size());
  const Vec2 anchorMax = parent.Min() + m_anchorMax.Scale(parent.Size());
  const Vec2 anchorPoint = anchorMin + (anchorMax - anchorMin).Scale(m_pivot);
  const Vec2 at = anchorPoint + m_anchoredPosition;
  return {at.x, at.y, m_localPosition.z};
}

// Shifts by the difference and leaves the anchors alone: going from x = 90 to 100 adds 10 to the
// anchored x.
void RectTransform::SetLocalPosition(const Vec3& p) {
  const Vec3 now = OriginInParent();
  Change(m_anchoredPosition, m_anchoredPosition + (p - now).XY());
  Change(m_localPosition.z, p.z);
}

void RectTransform::SetSize(Vec2 size) {
  const Rect parent = ParentRect();
  Change(m_sizeDelta, size - (m_anchorMax - m_anchorMin).Scale(parent.Size()));
}

Vec2 RectTransform::ScreenScale() const {
  const Vec3 s = LossyScale();
  return {s.x, s.y};
}

Vec2 RectTransform::ScreenPivot() const {
  return Position().XY();
}

Rect RectTransform::ScreenRect() const {
  if (StillHolds(m_screenRectAt)) return m_screenRect;
  const Rect local = LocalRect();
  const Vec2 scale = ScreenScale();
  const Vec2 pivot = ScreenPivot();
  // With scale -1, pivot 200 and local x from -30 to 70, a.x is 230 and b.x is 130; the swap below
  // then gives x = 130 and width 100.
  Vec2 a = pivot + local.Min().Scale(scale);
  Vec2 b = pivot + local.Max().Scale(scale);
  // A negative scale mirrors the element; the rectangle stays well-formed.
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
  m_screenRect = {a.x, a.y, b.x - a.x, b.y - a.y};
  m_screenRectAt = LayoutVersion::Now();
  return m_screenRect;
}

void RectTransform::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  Transform::Deserialize(fields, context);
  // The reads below assign the fields directly instead of through Change, so the version is bumped
  // by hand.
  LayoutVersion::Bump();
  ReadVec2(fields, "anchorMin", m_anchorMin, context);
  ReadVec2(fields, "anchorMax", m_anchorMax, context);
  ReadVec2(fields, "pivot", m_pivot, context);
  ReadVec2(fields, "sizeDelta", m_sizeDelta, context);
  ReadVec2(fields, "anchoredPosition", m_anchoredPosition, context);
}

}  // namespace engine
