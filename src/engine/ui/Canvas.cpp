#include "engine/ui/Canvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {

namespace {

const Canvas* ParentCanvas(const Canvas& canvas) {
  for (GameObject* o = canvas.GetGameObject().Parent(); o; o = o->Parent()) {
    if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) return c;
  }
  return nullptr;
}

}  // namespace

bool Canvas::IsRootCanvas() const {
  return ParentCanvas(*this) == nullptr;
}

const Canvas* Canvas::SortingRoot() const {
  const Canvas* c = this;
  while (!c->m_overrideSorting) {
    const Canvas* up = ParentCanvas(*c);
    if (!up) break;
    c = up;
  }
  return c;
}

float Canvas::ScaleFactor() const {
  const Canvas* root = this;
  while (const Canvas* up = ParentCanvas(*root)) root = up;
  return root->GetTransform().LocalScale().x;
}

void Canvas::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  ReadField(fields, "sortingOrder", m_sortingOrder, context);
  ReadField(fields, "overrideSorting", m_overrideSorting, context);
}

}  // namespace engine
