#pragma once

#include "engine/render/Color.h"
#include "engine/render/PixelRect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"

namespace engine {

class IRenderer;
class RectTransform;

// What a graphic needs to draw itself this frame.
struct UiDrawContext {
  IRenderer& renderer;
  float screenHeight;  // UI space is y up; the renderer's pixels are y down
  float alpha;         // combined canvas-group alpha of the graphic
};

// Base of everything drawn on a canvas: a colour, whether it catches the pointer, and its
// rectangle from the object's RectTransform. A graphic on an object without a
// RectTransform draws and catches nothing.
class Graphic : public Behaviour {
 public:
  const Color& GetColor() const { return m_color; }
  virtual void SetColor(const Color& color) { m_color = color; }
  void SetAlpha(float a) { SetColor(m_color.WithAlpha(a)); }
  bool raycastTarget = true;

  // A colour the graphic's control multiplies in for its state (pressed, disabled).
  void SetStateTint(const Color& tint) { m_stateTint = tint; }
  const Color& StateTint() const { return m_stateTint; }

  RectTransform* Rect() const;
  // The rectangle in UI screen space (y up), or an empty one without a RectTransform.
  engine::Rect ScreenRectUi() const;
  // The same in window pixels (y down).
  PixelRect ScreenRectPixels(float screenHeight) const;

  // Whether a point (UI screen space) hits this graphic; the base tests the rectangle.
  virtual bool Raycast(Vec2 screenPoint) const;

  virtual void Draw(UiDrawContext& context) = 0;

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  // The colour to draw with: own colour × state tint × group alpha.
  Color DrawColor(const UiDrawContext& context) const;

  Color m_color = Color::White();
  Color m_stateTint = Color::White();
};

}  // namespace engine
