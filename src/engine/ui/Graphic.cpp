/*
 * Works out a graphic's rectangle, pointer hit and draw colour on each call from its RectTransform
 * and stored colours, caching nothing.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace engine {

RectTransform* Graphic::Rect() const {
  return GetGameObject().GetRectTransform();
}

engine::Rect Graphic::ScreenRectUi() const {
  RectTransform* rt = Rect();
  return rt ? rt->ScreenRect() : engine::Rect{};
}

PixelRect Graphic::ScreenRectPixels(float screenHeight) const {
  const engine::Rect r = ScreenRectUi();
  // Flips y through the top edge: y 100 and height 50 on a 720 high screen give 570.
  return PixelRect{r.x, screenHeight - (r.y + r.height), r.width, r.height};
}

bool Graphic::Raycast(Vec2 screenPoint) const {
  // Otherwise the point would be tested against the fallback rectangle.
  if (!Rect()) return false;
  return ScreenRectUi().Contains(screenPoint);
}

Color Graphic::DrawColor(const UiDrawContext& context) const {
  Color c = m_color * m_stateTint;
  // Scales a local copy, so group fades never build up in m_color.
  c.a *= context.alpha;
  return c;
}

void Graphic::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  ReadColorField(fields, "color", m_color, context);
  ReadField(fields, "raycastTarget", raycastTarget, context);
}

}  // namespace engine
