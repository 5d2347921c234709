#pragma once

#include <span>
#include <vector>

#include "engine/platform/InputEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Turns the frame's pointer, key and text events into UI events: a ray cast through the
// canvases finds what is under the pointer (topmost first), and the press, release,
// click, drag, drop, scroll, enter and exit events go to the nearest object on it, or
// above it, that handles them. One pointer; one press at a time.
//   click:  released over the object that took the press, without a drag having begun
//           elsewhere; a drag that begins on another handler cancels the press.
//   drag:   begins once the pointer moved `pixelDragThreshold` pixels from the press.
//   keys and typed text go to the selected object (the last pressed selectable).
//   menu keys and pad buttons move the focus and press or leave screens (FocusNavigator).
class EventSystem : public Behaviour {
 public:
  float pixelDragThreshold = 10.f;

  // The enabled event system (the last one enabled), or nullptr.
  static EventSystem* Current();

  // Handles a list of window events (positions in window pixels, y down). Update calls
  // it with the frame's input; tests may call it directly.
  void Process(std::span<const InputEvent> events);

  // Whether the pointer is over a raycast-target graphic now.
  bool IsPointerOverGameObject();
  const PointerEventData& PointerData() const { return m_data; }
  GameObject* CurrentSelected() const { return m_selected.Get(); }
  // Moves the selection (Deselect/Select events); nullptr clears it.
  void SetSelectedGameObject(GameObject* object);
  // The keyboard and pad focus of the menus.
  FocusNavigator& Focus() { return m_focus; }
  // The hits under a point in UI space, topmost first.
  void RaycastAll(Vec2 point, std::vector<RaycastResult>& out) { UiSystem::RaycastAll(point, out); }

  void Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  GameObject* TopHit(Vec2 point);
  void MoveTo(Vec2 point);
  void Hover(GameObject* over);
  void Press(Vec2 point);
  void Release(Vec2 point);
  void Move(Vec2 point);
  void Scroll(Vec2 point, Vec2 delta);
  void Keyboard(const InputEvent& e);
  void CancelPress();

  PointerEventData m_data;
  FocusNavigator m_focus{*this};
  Handle<GameObject> m_selected;
  std::vector<RaycastResult> m_hits;
  std::vector<Handle<GameObject>> m_hovered;  // the entered object and its ancestors
};

}  // namespace engine
