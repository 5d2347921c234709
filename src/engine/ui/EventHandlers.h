#pragma once

#include "engine/platform/InputEvent.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Components receive pointer events by implementing these. The event system delivers an
// event to the nearest object, from the hit upward through its parents, that has a
// component implementing the handler; every such component of that object gets it.
class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
};

class IPointerEnterHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventHandler {
 public:
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventHandler {
 public:
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
 public:
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler : public virtual IEventHandler {
 public:
  virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IEventHandler {
 public:
  virtual void OnScroll(PointerEventData& data) = 0;
};

// Keyboard and typed text go to the selected object (an input field while editing).
class ISelectHandler : public virtual IEventHandler {
 public:
  virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventHandler {
 public:
  virtual void OnDeselect() = 0;
};
class IKeyboardHandler : public virtual IEventHandler {
 public:
  virtual void OnTextInput(std::string_view utf8) = 0;
  virtual void OnKey(Key key) = 0;
};

}  // namespace engine
