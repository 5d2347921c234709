/*
 * Works out where a canvas stands among nested canvases by climbing its parents, one cached step
 * at a time.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {

const Canvas* Canvas::ParentCanvas() const {
  // The cached parent, null included, holds only while the hierarchy version stays the same, so
  // whatever changes the outcome of this walk must also bump the version.
  if (m_parentCanvasAt == HierarchyVersion::Now()) return m_parentCanvas;
  m_parentCanvas = nullptr;
  for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
    if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) {
      m_parentCanvas = c;
      break;
    }
  }
  m_parentCanvasAt = HierarchyVersion::Now();
  return m_parentCanvas;
}

bool Canvas::IsRootCanvas() const {
  return ParentCanvas() == nullptr;
}

const Canvas* Canvas::SortingRoot() const {
  const Canvas* c = this;
  // Climbing stops at the first overriding canvas: for C inside B inside root A, C resolves to B
  // if B overrides, else to A.
  while (!c->m_overrideSorting) {
    const Canvas* up = c->ParentCanvas();
    if (!up) break;
    c = up;
  }
  return c;
}

float Canvas::ScaleFactor() const {
  const Canvas* root = this;
  while (const Canvas* up = root->ParentCanvas()) root = up;
  return root->GetTransform().LocalScale().x;
}

void Canvas::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  ReadField(fields, "sortingOrder", m_sortingOrder, context);
  ReadField(fields, "overrideSorting", m_overrideSorting, context);
}

}  // namespace engine
