/*
 * Turns input events into handler calls on UI objects, with one system at a time doing the work.
 * The focus helper is offered each event first; what it declines goes on to press, move, release,
 * scroll or keyboard handling. The pointer paths all start with MoveTo, which raycasts and updates
 * the hover state, and then act on the object it found. m_data lives across events, so Move and
 * Release judge drags and clicks by what Press stored there. Objects are kept as handles and
 * looked up again when needed, because a handler may run code that removes them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/services/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Screen.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

namespace {

std::vector<Handle<EventSystem>>& Systems() {
  static std::vector<Handle<EventSystem>> systems;
  return systems;
}

}  // namespace

EventSystem* EventSystem::Current() {
  auto& systems = Systems();
  // Searching from the back makes the most recently enabled system win; when it is disabled, the
  // one enabled before it takes over.
  for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
    EventSystem* s = it->Get();
    if (s && !s->IsDestroying() && s->IsActiveAndEnabled()) return s;
  }
  return nullptr;
}

void EventSystem::OnEnable() {
  auto& systems = Systems();
  // Removing this system's own entry before adding it keeps the list free of duplicates and moves
  // it to the newest place. Dead handles are dropped on the way.
  std::erase_if(systems,
                [this](const Handle<EventSystem>& h) { return !h.Get() || h.Get() == this; });
  systems.emplace_back(this);
}

void EventSystem::OnDisable() {
  // A drag in progress gets its end and hovered objects get their exit now, since a disabled
  // system will not process the release or move that would otherwise bring them.
  CancelPress();
  Hover(nullptr);
  std::erase_if(Systems(),
                [this](const Handle<EventSystem>& h) { return !h.Get() || h.Get() == this; });
}

void EventSystem::Update() {
  // With several systems enabled, only the current one reads the input, so no event is delivered
  // twice.
  if (Current() != this) return;
  Process(Input::Events());
  m_focus.Refresh();
}

void EventSystem::Deserialize(const nlohmann::ordered_json& fields, const FieldContext& context) {
  ReadField(fields, "pixelDragThreshold", pixelDragThreshold, context);
}

GameObject* EventSystem::TopHit(Vec2 point) {
  UiSystem::RaycastAll(point, m_hits);
  return m_hits.empty() ? nullptr : m_hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject() {
  return TopHit(m_data.position) != nullptr;
}

void EventSystem::Process(std::span<const InputEvent> events) {
  const float height = Screen::Height();
  for (const InputEvent& e : events) {
    // Flips the vertical axis: on a screen 1920 high, an event at y 100 becomes 1820.
    const Vec2 point{e.x, height - e.y};
    // An event without its own time happened during the frame that delivers it: take the
    // start of that frame.
    m_data.eventTime = e.time >= 0.0 ? e.time : Time::UnscaledTime() - Time::UnscaledDeltaTime();
    if (m_focus.HandleEvent(e)) continue;
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        if (m_data.pressed) Release(m_data.position);  // a lost release: close the old press
        Press(point);
        break;
      case InputEvent::Type::PointerUp:
        if (m_data.pressed) Release(point);
        break;
      case InputEvent::Type::PointerMove:
        Move(point);
        break;
      case InputEvent::Type::Wheel:
        Scroll(point, Vec2{e.wheelX, e.wheelY});
        break;
      case InputEvent::Type::KeyDown:
      case InputEvent::Type::TextInput:
        Keyboard(e);
        break;
      default:
        break;
    }
  }
}

void EventSystem::MoveTo(Vec2 point) {
  m_data.delta = point - m_data.position;
  m_data.position = point;
  GameObject* over = TopHit(point);
  m_data.pointerCurrentRaycast = over;
  Hover(over);
}

// Enter/exit follow the hovered object and its ancestors, as a pointer moving from a
// child to its parent has not left the parent.
void EventSystem::Hover(GameObject* over) {
  if (m_data.pointerEnter.Get() == over) return;
  // Exit what is no longer an ancestor-or-self of `over`, innermost first.
  auto containsOver = [&](GameObject* o) {
    for (GameObject* p = over; p; p = p->Parent())
      if (p == o) return true;
    return false;
  };
  for (auto& h : m_hovered) {
    GameObject* o = h.Get();
    if (!o || containsOver(o)) continue;
    ExecuteEvents::Execute<IPointerExitHandler>(
        o, [&](IPointerExitHandler& x) { x.OnPointerExit(m_data); });
    h.Reset();
  }
  // Removes both the entries reset above and those whose object has since gone, so what remains is
  // exactly the set that was already entered.
  std::erase_if(m_hovered, [](const Handle<GameObject>& h) { return !h.Get(); });
  // Enter the new ones, outermost first.
  std::size_t keep = m_hovered.size();
  // New objects are appended from the innermost up, after the first `keep` entries. Going from B
  // to its sibling C under A leaves [A] with keep 1, then gives [A, C], and only C is entered.
  for (GameObject* p = over; p; p = p->Parent()) {
    bool known =
        std::any_of(m_hovered.begin(), m_hovered.begin() + static_cast<std::ptrdiff_t>(keep),
                    [&](const Handle<GameObject>& h) { return h.Get() == p; });
    if (!known) m_hovered.emplace_back(p);
  }
  m_data.pointerEnter = over;
  // Runs backwards over the appended part alone, which turns its innermost-first order into
  // outermost-first.
  for (std::size_t i = m_hovered.size(); i-- > keep;) {
    if (GameObject* o = m_hovered[i].Get())
      ExecuteEvents::Execute<IPointerEnterHandler>(
          o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(m_data); });
  }
}

void EventSystem::Press(Vec2 point) {
  MoveTo(point);
  // MoveTo has just set delta to the jump from the last known position. Clearing it keeps the
  // handlers of this press from seeing that jump as movement.
  m_data.delta = Vec2{};
  m_data.pressed = true;
  m_data.pressPosition = point;
  m_data.eligibleForClick = true;
  m_data.dragging = false;
  m_data.used = false;
  GameObject* over = m_data.pointerCurrentRaycast.Get();
  m_data.pointerPressRaycast = over;

  // Selection moves before the pointer-down handlers run. Pressing where no ancestor handles
  // selection gives null here and so clears the current selection.
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  if (selectable != m_selected.Get()) SetSelectedGameObject(selectable);

  GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      over, [&](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
  // Without a pointer-down handler the press goes to the nearest click handler, so an object that
  // only implements clicks can still match in Release.
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  m_data.pointerPress = press;
  GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  m_data.pointerDrag = drag;
  if (drag) {
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(m_data); });
  }
}

void EventSystem::Move(Vec2 point) {
  MoveTo(point);
  if (!m_data.pressed) return;
  GameObject* drag = m_data.pointerDrag.Get();
  if (!drag) return;
  if (!m_data.dragging) {
    const Vec2 d = point - m_data.pressPosition;
    // The distance is measured from the press position, not from the last move, so slow movement
    // adds up. With a threshold of 10, an offset of (6, 8) is exactly 10 and starts the drag.
    if (std::sqrt(d.x * d.x + d.y * d.y) < pixelDragThreshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                              [&](IBeginDragHandler& h) { h.OnBeginDrag(m_data); });
    // Set only after OnBeginDrag, so those handlers still see dragging as false.
    m_data.dragging = true;
    // The drag belongs to another handler: the press is over, no click follows.
    if (GameObject* press = m_data.pointerPress.Get(); press && press != drag) {
      ExecuteEvents::Execute<IPointerUpHandler>(
          press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
      m_data.eligibleForClick = false;
      m_data.pointerPress.Reset();
    }
  }
  // The handle is read again because the handlers above may have removed the drag target or ended
  // the press. The move that starts a drag also sends its first OnDrag.
  if (GameObject* d = m_data.pointerDrag.Get())
    ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(m_data); });
}

void EventSystem::Release(Vec2 point) {
  MoveTo(point);
  GameObject* over = m_data.pointerCurrentRaycast.Get();
  GameObject* press = m_data.pointerPress.Get();
  if (press)
    ExecuteEvents::Execute<IPointerUpHandler>(press,
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // A click needs the release to land on the same handler that took the press. A release that
  // counts as a click sends no drop, even after a drag.
  if (press && press == clickHandler && m_data.eligibleForClick) {
    ++m_data.clickCount;
    ExecuteEvents::Execute<IPointerClickHandler>(
        press, [&](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
  } else if (m_data.dragging && over) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(m_data); });
  }
  // The end of the drag comes after any drop, and the press state is cleared last, so all these
  // handlers still see dragging as true.
  if (GameObject* drag = m_data.pointerDrag.Get(); drag && m_data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(m_data); });
  m_data.pressed = false;
  m_data.dragging = false;
  m_data.eligibleForClick = false;
  m_data.pointerPress.Reset();
  m_data.pointerDrag.Reset();
}

// Ends the press without a pointer-up, click or drop; only a drag that has begun is told.
void EventSystem::CancelPress() {
  if (GameObject* drag = m_data.pointerDrag.Get(); drag && m_data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(m_data); });
  m_data.pressed = false;
  m_data.dragging = false;
  m_data.eligibleForClick = false;
  m_data.pointerPress.Reset();
  m_data.pointerDrag.Reset();
}

void EventSystem::Scroll(Vec2 point, Vec2 delta) {
  MoveTo(point);
  m_data.scrollDelta = delta;
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(m_data.pointerCurrentRaycast.Get(),
                                                  [&](IScrollHandler& h) { h.OnScroll(m_data); });
  // The wheel amount belongs to this event alone; left in place, it would show up in the data of
  // later pointer events.
  m_data.scrollDelta = Vec2{};
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = m_selected.Get();
  if (old == object) return;
  // Stored before any handler runs, so OnDeselect already sees the new selection and may change
  // it. The check below then skips OnSelect if the object is no longer the selected one.
  m_selected = object;
  if (old)
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (object && m_selected.Get() == object)
    ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Keyboard(const InputEvent& e) {
  GameObject* target = m_selected.Get();
  if (!target) return;
  // Keyboard input goes to the selected object alone and does not climb to its parents.
  ExecuteEvents::Execute<IKeyboardHandler>(target, [&](IKeyboardHandler& h) {
    if (e.type == InputEvent::Type::TextInput)
      h.OnTextInput(e.Text());
    else
      h.OnKey(e.key);
  });
}

}  // namespace engine
