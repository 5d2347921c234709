#pragma once

#include "engine/scene/Transform.h"

namespace engine {

// Layout of a screen element inside its parent's rectangle. UI space is y-up, in screen
// pixels, origin at the lower-left corner of the screen. A RectTransform whose parent has no
// RectTransform lays out inside the whole screen (Screen::Size()).
//   anchors:   AnchorMin/AnchorMax, fractions of the parent rectangle;
//   size:      the anchor box grown by SizeDelta;
//   pivot:     the point of the own rectangle (fractions) placed at the anchor point
//              lerp(AnchorMin, AnchorMax, Pivot) + AnchoredPosition.
// Scale applies around the pivot, to this element and its children. Rotation is ignored by
// the layout.
class RectTransform : public Transform {
 public:
  const Vec2& AnchorMin() const { return m_anchorMin; }
  const Vec2& AnchorMax() const { return m_anchorMax; }
  const Vec2& Pivot() const { return m_pivot; }
  const Vec2& SizeDelta() const { return m_sizeDelta; }
  const Vec2& AnchoredPosition() const { return m_anchoredPosition; }
  void SetAnchorMin(Vec2 v) { Change(m_anchorMin, v); }
  void SetAnchorMax(Vec2 v) { Change(m_anchorMax, v); }
  void SetPivot(Vec2 v) { Change(m_pivot, v); }
  void SetSizeDelta(Vec2 v) { Change(m_sizeDelta, v); }
  void SetAnchoredPosition(Vec2 v) { Change(m_anchoredPosition, v); }
  // Sets the size along both axes by changing SizeDelta (keeps the anchors).
  void SetSize(Vec2 size);

  // The own rectangle relative to the pivot (unscaled): Min = -Pivot * size.
  Rect LocalRect() const;
  // The parent's rectangle in the parent's own space (its pivot at the origin), or the screen
  // (origin at the lower-left) for a top element.
  Rect ParentRect() const;
  // Where this element is drawn on screen, scales of the chain applied.
  Rect ScreenRect() const;
  // The screen position of the pivot and the scale in effect on screen.
  Vec2 ScreenPivot() const;
  Vec2 ScreenScale() const;

  // The pivot's place in the parent's space; setting it moves AnchoredPosition (and z).
  Vec3 LocalPosition() const override { return OriginInParent(); }
  void SetLocalPosition(const Vec3& p) override;

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  Vec3 OriginInParent() const override;

 private:
  Vec2 m_anchorMin{0.5f, 0.5f};
  Vec2 m_anchorMax{0.5f, 0.5f};
  Vec2 m_pivot{0.5f, 0.5f};
  Vec2 m_sizeDelta{100.0f, 100.0f};
  Vec2 m_anchoredPosition;

 private:
  mutable std::uint64_t m_localRectAt = 0;  // LayoutVersion of m_localRect (0: none)
  mutable Rect m_localRect;
  mutable std::uint64_t m_screenRectAt = 0;  // LayoutVersion of m_screenRect (0: none)
  mutable Rect m_screenRect;
};

}  // namespace engine
