#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along the slider.
// The fill rect's anchors and the handle's anchors follow the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  UiEvent<float> onValueChanged;
  Direction direction = Direction::LeftToRight;

  float MinValue() const { return m_min; }
  float MaxValue() const { return m_max; }
  void SetRange(float minValue, float maxValue);
  bool WholeNumbers() const { return m_wholeNumbers; }
  void SetWholeNumbers(bool on);

  float Value() const { return m_value; }
  // Clamped to the range (and rounded with whole numbers); listeners hear of a change
  // only with `notify`.
  void SetValue(float value, bool notify = true);
  float NormalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);

  RectTransform* FillRect() const;
  RectTransform* HandleRect() const;
  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override { data.Use(); }
  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  void OnEnable() override { UpdateVisuals(); }

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(Vec2 point);
  bool Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  }
  int Axis() const { return direction <= Direction::RightToLeft ? 0 : 1; }

  float m_min = 0.f;
  float m_max = 1.f;
  bool m_wholeNumbers = false;
  float m_value = 0.f;
  Handle<GameObject> m_fill;
  std::string m_fillName;
  Handle<GameObject> m_handle;
  std::string m_handleName;
};

}  // namespace engine
