#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/IPassThroughView.h"
#include "engine/ui/UiSystem.h"
#include "ui/widgets/EventType.h"

namespace lumenra {

// An overlay (a guide's cover) that catches the pointer and hands each event on to the
// control under it: the first hit of a ray cast that carries no pass-through view, or the
// nearest parent of that hit that handles the event. While not Active it hands nothing on and
// so blocks what is under it.
//   press: to the target, remembered as curDownGO;   release: to curDownGO;
//   click: to curDownGO when it is also the click's target and no drag is going on, then
//          curDownGO is forgotten; the Before hook may stop it, the After hook follows;
//   drag begin: to the target when no drag is going on, remembered as dragGO;
//   drag, drag end: to dragGO (drag end with its hooks; dragGO is forgotten afterwards, also
//          when the Before hook stops it);
//   potential drag and scroll: to the target.
class EventThroughView : public engine::Behaviour,
                         public engine::IPassThroughView,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler,
                         public engine::IInitializePotentialDragHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IScrollHandler {
 public:
  // Called with the event's target (may be null) and the pointer data; false stops the event.
  using Hook = std::function<bool(engine::GameObject*, engine::PointerEventData&)>;

  bool Active = true;
  Hook PointerClickBefore;
  Hook PointerClickAfter;
  Hook PointerDragEndBefore;
  Hook PointerDragEndAfter;

  bool IsDraging() const { return dragGO.Get() != nullptr; }
  engine::GameObject* DragGo() const { return dragGO.Get(); }
  engine::GameObject* CurDownGo() const { return curDownGO.Get(); }

  // The object an event of `kind` at `data.position` goes to, or null when nothing is there.
  engine::GameObject* TargetOf(EventType kind, const engine::PointerEventData& data) const;

  bool PassesThrough() const override { return Active && IsActiveAndEnabled(); }

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;
  void OnInitializePotentialDrag(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void OnScroll(engine::PointerEventData& data) override;

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void OnDisable() override;

 private:
  engine::Handle<engine::GameObject> curDownGO;
  engine::Handle<engine::GameObject> dragGO;
  mutable std::vector<engine::RaycastResult> m_hits;
};

}  // namespace lumenra
