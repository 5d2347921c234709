#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on. Without `allowSwitchOff` one stays on once any is:
// at start the first toggle that is on is kept (or the first toggle is turned on).
class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Turns every other toggle of the group off (called when `toggle` turns on).
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  bool AnyTogglesOn() const;
  // The toggles that are on, in registration order (cleared first).
  void ActiveToggles(std::vector<Toggle*>& out) const;
  void SetAllTogglesOff(bool notify = true);
  // Makes the state valid: with no switch-off allowed and none on, the first goes on;
  // with several on, all but the first go off.
  void EnsureValidState();

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  void Start() override { EnsureValidState(); }

 private:
  std::vector<Handle<Toggle>> m_toggles;
};

}  // namespace engine
