/*
 * Keeps handles to a group's toggles and enforces a single choice among them. Registration order
 * matters: it decides which toggle wins when EnsureValidState repairs the state. NotifyToggleOn
 * writes the other toggles' flags directly, while SetAllTogglesOff and EnsureValidState go through
 * Toggle::SetIsOn. A handle can go null, so walks over the list skip such entries.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  std::erase_if(m_toggles, [](const Handle<Toggle>& h) { return !h.Get(); });
  for (const auto& h : m_toggles)
    if (h.Get() == &toggle) return;
  m_toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase_if(m_toggles, [&](const Handle<Toggle>& h) { return !h.Get() || h.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  for (const auto& h : m_toggles) {
    Toggle* t = h.Get();
    if (!t || t == &toggle || !t->IsOn()) continue;
    t->m_isOn = false;  // directly: the group rule must not keep it on
    t->ShowState();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(m_toggles.begin(), m_toggles.end(),
                     [](const Handle<Toggle>& h) { return h.Get() && h.Get()->IsOn(); });
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
  out.clear();
  for (const auto& h : m_toggles)
    if (Toggle* t = h.Get(); t && t->IsOn()) out.push_back(t);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // The flag is raised for the loop so that the group rule does not hold the last toggle on, then
  // put back.
  const bool saved = allowSwitchOff;
  allowSwitchOff = true;
  for (const auto& h : m_toggles)
    if (Toggle* t = h.Get()) t->SetIsOn(false, notify);
  allowSwitchOff = saved;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> active;
  ActiveToggles(active);
  if (active.empty()) {
    if (allowSwitchOff) return;
    for (const auto& h : m_toggles) {
      if (Toggle* t = h.Get()) {
        t->SetIsOn(true);
        return;
      }
    }
    return;
  }
  // With A off and B and C on, B is the front entry, so only C goes off.
  if (active.size() > 1) NotifyToggleOn(*active.front());
}

void ToggleGroup::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  ReadField(fields, "allowSwitchOff", allowSwitchOff, context);
}

}  // namespace engine
