#pragma once

#include <functional>

#include "engine/ui/EventHandlers.h"
#include "ui/widgets/LongTouchButton.h"

namespace vornel {

// A long-press button that also takes clicks: a click runs the click action only when its
// press did not reach the long-press time.
class LongTouchOrClickButton : public LongTouchButton, public engine::IPointerClickHandler {
 public:
  void AddClickListener(std::function<void()> action);
  void RemoveAllClickListeners();

  void OnPointerClick(engine::PointerEventData& data) override;

 private:
  engine::UiEvent<> m_click;
};

}  // namespace vornel
