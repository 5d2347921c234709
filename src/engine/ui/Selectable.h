#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiFields.h"

namespace engine {

class GameObject;
class CanvasGroup;
class Graphic;

// Base of the controls: interactable or not (a canvas group above can lock it too), and a
// colour tint of its target graphic for the normal, highlighted, pressed and disabled
// states.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool on) { m_interactable = on; }
  // Own flag, enabled and active, and no canvas group above locking it.
  bool IsInteractable() const;

  ColorBlock colors;
  bool useColorTint = true;
  // The graphic tinted by state; the first graphic on the same object unless set.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  bool IsPressed() const { return m_pressed; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnSelect() override {}
  void OnDeselect() override {}

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  void Update() override;
  void OnDisable() override;
  void ApplyTint();

  // An object referenced by the fields (see ReadObjectRefField), found at first use.
  GameObject* ResolvePending(Handle<GameObject>& handle, std::string& pendingName) const {
    return ResolveObjectRef(GetGameObject(), handle, pendingName);
  }

 private:
  bool m_interactable = true;
  bool m_pressed = false;
  bool m_hovered = false;
  Handle<Graphic> m_targetGraphic;
  Handle<GameObject> m_targetObject;
  std::string m_targetName;
  mutable std::vector<const CanvasGroup*> m_groups;  // the groups above, as of m_groupsAt
  mutable std::uint64_t m_groupsAt = 0;
};

}  // namespace engine
