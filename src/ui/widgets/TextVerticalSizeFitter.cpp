/*
 * Counts Update calls down after SetDirty and resizes once; another SetDirty during the wait
 * restarts it.
 */
#include "ui/widgets/TextVerticalSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

namespace vornel {

void TextVerticalSizeFitter::Update() {
  // From 2, the first call leaves 1 and returns, the second reaches 0 and resizes.
  if (m_countdown <= 0 || --m_countdown > 0) return;
  Resize();
}

void TextVerticalSizeFitter::Resize() {
  auto* text = GetGameObject().GetComponent<engine::Text>();
  engine::RectTransform* rt = GetGameObject().GetRectTransform();
  if (text == nullptr || rt == nullptr) return;
  rt->SetSize({rt->LocalRect().width, text->PreferredHeight()});
  onResize.Invoke();
}

}  // namespace vornel
