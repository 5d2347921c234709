/*
 * Finds a font size by trial: each step sets a size on the text and asks for its preferred height
 * again. Update watches only the rectangle's size, so after a change of the text alone Fit has to
 * be called directly.
 */
#include "ui/widgets/TextSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

namespace vornel {

engine::Vec2 TextSizeFitter::RectSize() const {
  const engine::RectTransform* rt = GetGameObject().GetRectTransform();
  if (rt == nullptr) return {};
  const engine::Rect r = rt->LocalRect();
  return {r.width, r.height};
}

void TextSizeFitter::Start() {
  if (auto* text = GetGameObject().GetComponent<engine::Text>()) m_startSize = text->FontSize();
  // Recorded before fitting, so the first Update does not fit again for an unchanged rectangle.
  m_lastSize = RectSize();
  Fit();
}

void TextSizeFitter::Update() {
  const engine::Vec2 size = RectSize();
  if (size == m_lastSize) return;
  m_lastSize = size;
  Fit();
}

int TextSizeFitter::Fit() {
  auto* text = GetGameObject().GetComponent<engine::Text>();
  if (text == nullptr) return 0;
  const float height = RectSize().y;
  auto fits = [&] { return text->PreferredHeight() < height; };
  int size = text->FontSize();
  if (!fits()) {
    while (!fits() && size - 1 >= minSize) text->SetFontSize(--size);
  } else {
    // If 20 and 21 fit but 22 does not, 22 is set, measured and put back to 21.
    while (size + 1 <= maxSize) {
      text->SetFontSize(size + 1);
      if (!fits()) {
        text->SetFontSize(size);  // one step back: the last size that fitted
        break;
      }
      ++size;
    }
  }
  return text->FontSize();
}

void TextSizeFitter::Deserialize(const nlohmann::ordered_json& fields,
                                 const engine::FieldContext& context) {
  engine::ReadField(fields, "maxSize", maxSize, context);
  engine::ReadField(fields, "minSize", minSize, context);
}

}  // namespace vornel
