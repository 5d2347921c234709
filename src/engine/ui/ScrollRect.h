#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// Moves its content inside the viewport by dragging and the wheel. Clamped keeps the
// content covering the viewport; Elastic lets it overshoot while dragged and springs
// back; Unrestricted lets it go anywhere. With inertia the content keeps moving after
// release, slowing by `decelerationRate` per second. Runs on unscaled time.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.f;  // canvas units per wheel step × kWheelStep
  static constexpr float kWheelStep = 40.f;
  UiEvent<Vec2> onValueChanged;  // the normalized position

  RectTransform* Content() const;
  void SetContent(RectTransform* content);
  // The visible area; the scroll rect's own rectangle when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);

  // 0 = left/bottom end, 1 = right/top end. A content no larger than the viewport reads 0.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  Vec2 Velocity() const { return m_velocity; }
  void StopMovement() { m_velocity = Vec2{}; }
  bool IsDragging() const { return m_dragging; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // How far (screen pixels) the content must move to sit inside the bounds again, were it
  // moved by `delta` first.
  Vec2 Offset(Vec2 delta) const;
  // Moves the content by a screen-pixel delta (converted to its parent's units).
  void MoveContent(Vec2 screenDelta);
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 anchored);
  float UnitsPerPixel() const;
  void Notify();

  Handle<GameObject> m_content;
  std::string m_contentName;
  Handle<GameObject> m_viewport;
  std::string m_viewportName;

  bool m_dragging = false;
  Vec2 m_pointerStart;
  Vec2 m_contentStart;
  Vec2 m_prevPosition;
  Vec2 m_velocity;  // canvas units per second
  Vec2 m_springVelocity;
  Vec2 m_lastNormalized{-1.f, -1.f};
};

}  // namespace engine
