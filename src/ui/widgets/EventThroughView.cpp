/*
 * Passes pointer events caught by an overlay on to the control beneath it. Press, click, scroll
 * and the start of a drag find their target with a fresh ray cast in TargetOf; release, drag and
 * drag end go to an object remembered earlier. That memory is curDownGO and dragGO, so the events
 * must arrive in their natural order: press before release and click, drag begin before drag and
 * drag end.
 */
#include "ui/widgets/EventThroughView.h"

#include <vector>

#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

namespace lumenra {

namespace {

using engine::ExecuteEvents;
using engine::GameObject;

template <typename H>
GameObject* HandlerOrSelf(GameObject* hit) {
  // Falls back to the hit itself when no handler is found, so hooks and the press/click comparison
  // still have an object to work with.
  GameObject* handler = ExecuteEvents::GetEventHandler<H>(hit);
  return handler != nullptr ? handler : hit;
}

bool CarriesView(const GameObject& o) {
  return o.GetComponent<EventThroughView>() != nullptr;
}

}  // namespace

// Takes the first hit that carries no EventThroughView, then looks up the handler that fits the
// kind of event. The hit list is a mutable member, so its storage is reused from call to call.
GameObject* EventThroughView::TargetOf(EventType kind, const engine::PointerEventData& data) const {
  engine::UiSystem::RaycastAll(data.position, m_hits);
  GameObject* hit = nullptr;
  for (const auto& h : m_hits) {
    // Skipping views keeps an event from being sent back to this overlay, or to another one
    // stacked with it.
    if (h.gameObject != nullptr && !CarriesView(*h.gameObject)) {
      hit = h.gameObject;
      break;
    }
  }
  if (hit == nullptr) return nullptr;
  switch (kind) {
    case EventType::OnPointerDown:
      return HandlerOrSelf<engine::IPointerDownHandler>(hit);
    case EventType::OnPointerUp:
      return HandlerOrSelf<engine::IPointerUpHandler>(hit);
    case EventType::OnPointerClick:
      return HandlerOrSelf<engine::IPointerClickHandler>(hit);
    case EventType::OnScroll:
      return HandlerOrSelf<engine::IScrollHandler>(hit);
    case EventType::OnInitializePotentialDrag:
      return HandlerOrSelf<engine::IInitializePotentialDragHandler>(hit);
    case EventType::OnBeginDrag:
      return HandlerOrSelf<engine::IBeginDragHandler>(hit);
    case EventType::OnDrag:
      return HandlerOrSelf<engine::IDragHandler>(hit);
    case EventType::OnEndDrag:
      return HandlerOrSelf<engine::IEndDragHandler>(hit);
    case EventType::OnDrop:
      return HandlerOrSelf<engine::IDropHandler>(hit);
  }
  return hit;
}

void EventThroughView::OnPointerDown(engine::PointerEventData& data) {
  if (!Active) return;
  GameObject* target = TargetOf(EventType::OnPointerDown, data);
  // Stored before the handler runs, so code called from the press already sees it through
  // CurDownGo.
  curDownGO = target;
  ExecuteEvents::Execute<engine::IPointerDownHandler>(
      target, [&](engine::IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventThroughView::OnPointerUp(engine::PointerEventData& data) {
  if (!Active) return;
  // No new ray cast: the pressed object gets its release even if the pointer has moved off it.
  // curDownGO is kept, as the click still needs it.
  ExecuteEvents::Execute<engine::IPointerUpHandler>(
      curDownGO.Get(), [&](engine::IPointerUpHandler& h) { h.OnPointerUp(data); });
}

void EventThroughView::OnPointerClick(engine::PointerEventData& data) {
  if (!Active) return;
  GameObject* target = TargetOf(EventType::OnPointerClick, data);
  if (PointerClickBefore && !PointerClickBefore(target, data)) return;
  GameObject* down = curDownGO.Get();
  // Press on one button and release over another gives two different targets, so neither is
  // clicked.
  if (down != nullptr && down == target && !IsDraging()) {
    ExecuteEvents::Execute<engine::IPointerClickHandler>(
        down, [&](engine::IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  curDownGO.Reset();
  // Runs even when no click was handed on, and after curDownGO is forgotten; the hook's return
  // value is ignored.
  if (PointerClickAfter) PointerClickAfter(target, data);
}

void EventThroughView::OnInitializePotentialDrag(engine::PointerEventData& data) {
  if (!Active) return;
  ExecuteEvents::Execute<engine::IInitializePotentialDragHandler>(
      TargetOf(EventType::OnInitializePotentialDrag, data),
      [&](engine::IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventThroughView::OnBeginDrag(engine::PointerEventData& data) {
  // A second begin during a drag is ignored, so dragGO keeps the object the first one found.
  if (!Active || IsDraging()) return;
  GameObject* target = TargetOf(EventType::OnBeginDrag, data);
  // With no target this stays null, and IsDraging remains false.
  dragGO = target;
  ExecuteEvents::Execute<engine::IBeginDragHandler>(
      target, [&](engine::IBeginDragHandler& h) { h.OnBeginDrag(data); });
}

void EventThroughView::OnDrag(engine::PointerEventData& data) {
  if (!Active) return;
  // Moves stay with the object the drag began on, wherever the pointer is now.
  ExecuteEvents::Execute<engine::IDragHandler>(dragGO.Get(),
                                               [&](engine::IDragHandler& h) { h.OnDrag(data); });
}

void EventThroughView::OnEndDrag(engine::PointerEventData& data) {
  if (!Active) return;
  GameObject* target = dragGO.Get();
  if (PointerDragEndBefore && !PointerDragEndBefore(target, data)) {
    // The drag is over either way: a stopped end must not leave the view dragging, or no
    // later click would pass through.
    dragGO.Reset();
    return;
  }
  ExecuteEvents::Execute<engine::IEndDragHandler>(
      target, [&](engine::IEndDragHandler& h) { h.OnEndDrag(data); });
  if (PointerDragEndAfter) PointerDragEndAfter(target, data);
  // Reset last, so that the end handler and the After hook still see IsDraging as true and can
  // read DragGo.
  dragGO.Reset();
}

void EventThroughView::OnScroll(engine::PointerEventData& data) {
  if (!Active) return;
  ExecuteEvents::Execute<engine::IScrollHandler>(
      TargetOf(EventType::OnScroll, data), [&](engine::IScrollHandler& h) { h.OnScroll(data); });
}

void EventThroughView::OnDisable() {
  // A press or drag cut short by disabling must not carry over to the next time the view is
  // enabled.
  curDownGO.Reset();
  dragGO.Reset();
}

void EventThroughView::Deserialize(const nlohmann::ordered_json& fields,
                                   const engine::FieldContext& context) {
  engine::ReadField(fields, "Active", Active, context);
}

}  // namespace lumenra
