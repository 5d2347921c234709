/*
 * Holds an on/off state, shows it by enabling or disabling the check graphic, and keeps it in step
 * with an optional group. Clicks and code both go through SetIsOn, which applies the group's rule
 * before changing anything. Loading sets the state directly, and OnEnable later registers with the
 * group and shows the state.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// The group named in the fields is looked up on first need and then kept in m_group, so later
// calls return at the first line.
ToggleGroup* Toggle::Group() const {
  if (ToggleGroup* g = m_group.Get()) return g;
  auto& self = const_cast<Toggle&>(*this);
  if (GameObject* o = self.ResolvePending(self.m_groupObject, self.m_groupName)) {
    if (auto* g = o->GetComponent<ToggleGroup>()) {
      self.m_group = g;
      return g;
    }
  }
  return nullptr;
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Leaves the old group first, while its reference can still be resolved. The reference is then
  // dropped, or Group() could find the old group again.
  if (ToggleGroup* old = Group()) old->UnregisterToggle(*this);
  m_groupObject.Reset();
  m_groupName.clear();
  m_group = group;
  // An inactive toggle is not registered here; OnEnable does that later.
  if (group && IsActiveAndEnabled()) {
    group->RegisterToggle(*this);
    if (m_isOn) group->NotifyToggleOn(*this);
  }
}

Graphic* Toggle::CheckGraphic() const {
  if (Graphic* g = m_graphic.Get()) return g;
  auto& self = const_cast<Toggle&>(*this);
  if (GameObject* o = self.ResolvePending(self.m_graphicObject, self.m_graphicName)) {
    if (auto* g = o->GetComponent<Graphic>()) {
      self.m_graphic = g;
      return g;
    }
  }
  return nullptr;
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  m_graphic = graphic;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = CheckGraphic()) g->SetEnabled(m_isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == m_isOn) return;
  // An inactive toggle ignores its group, so it can be switched off even if the group must keep
  // one on.
  ToggleGroup* group = IsActiveAndEnabled() ? Group() : nullptr;
  if (group && !on && !group->allowSwitchOff) {
    // The last toggle on in a group that must keep one stays on.
    std::vector<Toggle*> active;
    group->ActiveToggles(active);
    if (active.size() == 1 && active.front() == this) return;
  }
  // The state changes before the group is told, and the toggle's own listeners hear last, once the
  // check graphic matches.
  m_isOn = on;
  if (group && on) group->NotifyToggleOn(*this, notify);
  ShowState();
  if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = Group()) g->RegisterToggle(*this);
  ShowState();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = Group()) g->UnregisterToggle(*this);
}

void Toggle::Start() {
  ShowState();
}

void Toggle::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  Selectable::Deserialize(fields, context);
  ReadField(fields, "isOn", m_isOn, context);
  m_groupObject = ReadObjectRefField(fields, "group", context, m_groupName);
  m_graphicObject = ReadObjectRefField(fields, "graphic", context, m_graphicName);
}

}  // namespace engine
