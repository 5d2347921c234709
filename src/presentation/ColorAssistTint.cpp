/*
 * Looks up one palette colour and writes it over the graphics, sprites and emitters found on the
 * object. Enabling tints unconditionally, while Update compares the switch with m_applied and
 * tints again only on a difference. Targets added or recoloured in between therefore keep their
 * colour until the next Apply.
 */
#include "presentation/ColorAssistTint.h"

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace vornel {

namespace {

template <typename T>
void Targets(engine::GameObject& object, bool children, std::vector<T*>& out) {
  if (children) {
    // The flag includes inactive children, so parts switched on later already have the colour.
    object.GetComponentsInChildren(out, true);
  } else {
    object.GetComponents(out);
  }
}

}  // namespace

void ColorAssistTint::Apply() {
  const bool assist = ColorAssistManager::Instance().IsColorAssistOn();
  const engine::Color color = ColorAssistManager::PaletteColor(entry, assist);
  std::vector<engine::Graphic*> graphics;
  Targets(GetGameObject(), children, graphics);
  for (engine::Graphic* g : graphics) g->SetColor(color.WithAlpha(g->GetColor().a));
  std::vector<engine::SpriteRenderer*> sprites;
  Targets(GetGameObject(), children, sprites);
  for (engine::SpriteRenderer* s : sprites) s->color = color.WithAlpha(s->color.a);
  std::vector<engine::ParticleSystem*> emitters;
  Targets(GetGameObject(), children, emitters);
  for (engine::ParticleSystem* p : emitters) {
    p->color = color.WithAlpha(p->color.a);
    // Start and end keep separate alphas, so an emitter fading from 1 to 0 still fades.
    p->colorEnd = color.WithAlpha(p->colorEnd.a);
  }
  m_applied = assist ? 1 : 0;
}

void ColorAssistTint::Update() {
  const int now = ColorAssistManager::Instance().IsColorAssistOn() ? 1 : 0;
  if (now != m_applied) Apply();
}

void ColorAssistTint::Deserialize(const nlohmann::ordered_json& fields,
                                  const engine::FieldContext& context) {
  std::string name;
  if (engine::ReadField(fields, "entry", name, context)) {
    const std::optional<AssistColor> found = ColorAssistManager::ColorByName(name);
    // The dereference below relies on this call not returning.
    if (!found) engine::ThrowFieldError("entry", "no palette colour named \"" + name + "\"", context);
    entry = *found;
  }
  engine::ReadField(fields, "children", children, context);
}

}  // namespace vornel
