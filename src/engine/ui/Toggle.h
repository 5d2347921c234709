#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

// An on/off control. A click flips it; its `graphic` (the check mark) is shown only while
// on. In a group at most one toggle is on, and unless the group allows switching off, a
// click on the one that is on leaves it on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;

  bool IsOn() const { return m_isOn; }
  // Sets the state; listeners hear of a change only with `notify`.
  void SetIsOn(bool on, bool notify = true);

  ToggleGroup* Group() const;
  // Moves the toggle into `group` (nullptr: out of any group).
  void SetGroup(ToggleGroup* group);

  // The check mark shown while on; looked up by reference or name when first needed.
  Graphic* CheckGraphic() const;
  void SetCheckGraphic(Graphic* graphic);

  void OnPointerClick(PointerEventData& data) override;
  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  friend class ToggleGroup;
  void ShowState();

  bool m_isOn = true;
  Handle<ToggleGroup> m_group;
  Handle<GameObject> m_groupObject;
  std::string m_groupName;
  Handle<Graphic> m_graphic;
  Handle<GameObject> m_graphicObject;
  std::string m_graphicName;
};

}  // namespace engine
