#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Calls its onClick listeners when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
