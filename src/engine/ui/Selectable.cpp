/*
 * Picks a control's colour from its interactable, pressed and hovered state and writes it to the
 * target graphic. The pointer handlers change the flags and tint at once, while Update tints again
 * so that a lock set elsewhere shows without a pointer event.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFields.h"

namespace engine {

// The chain of groups is collected again only after the hierarchy version moves, yet the groups
// are asked on each call that gets past the first test.
bool Selectable::IsInteractable() const {
  if (!m_interactable || !IsActiveAndEnabled()) return false;
  if (m_groupsAt != HierarchyVersion::Now()) {
    CanvasGroup::CollectChain(GetGameObject(), m_groups);
    m_groupsAt = HierarchyVersion::Now();
  }
  return CanvasGroup::AllowsInteraction(m_groups);
}

// A graphic set by code wins over the one referenced in the fields, and the object's own graphic
// is the last resort.
Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = m_targetGraphic.Get()) return g;
  auto& self = const_cast<Selectable&>(*this);
  if (GameObject* o = self.ResolvePending(self.m_targetObject, self.m_targetName)) {
    if (auto* g = o->GetComponent<Graphic>()) return g;
  }
  return GetGameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  m_targetGraphic = graphic;
}

void Selectable::ApplyTint() {
  Graphic* g = TargetGraphic();
  if (!g || !useColorTint) return;
  if (!IsInteractable())
    g->SetStateTint(colors.disabled);
  else if (m_pressed)
    g->SetStateTint(colors.pressed);
  else if (m_hovered)
    g->SetStateTint(colors.highlighted);
  else
    g->SetStateTint(colors.normal);
}

void Selectable::Update() {
  ApplyTint();
}

// Writes the normal colour directly, because ApplyTint would choose the disabled one whenever
// IsInteractable is false.
void Selectable::OnDisable() {
  m_pressed = false;
  m_hovered = false;
  if (Graphic* g = TargetGraphic(); g && useColorTint) g->SetStateTint(colors.normal);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  m_pressed = true;
  ApplyTint();
}

// Unlike a press, a release is taken even while locked, so a control locked in mid-press does not
// stay pressed.
void Selectable::OnPointerUp(PointerEventData&) {
  m_pressed = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_hovered = true;
  ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_hovered = false;
  ApplyTint();
}

void Selectable::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  ReadField(fields, "interactable", m_interactable, context);
  ReadField(fields, "useColorTint", useColorTint, context);
  ReadColorField(fields, "normalColor", colors.normal, context);
  ReadColorField(fields, "highlightedColor", colors.highlighted, context);
  ReadColorField(fields, "pressedColor", colors.pressed, context);
  ReadColorField(fields, "disabledColor", colors.disabled, context);
  m_targetObject = ReadObjectRefField(fields, "targetGraphic", context, m_targetName);
}

}  // namespace engine
