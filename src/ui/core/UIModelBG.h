#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"

namespace vornel {

class UIBase;

// The dimmed background behind a modal screen. It fades in to a quarter opacity when it
// starts; a tap on it closes the screen when the screen allows that.
class UIModelBG : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  static constexpr float kDimAlpha = 0.25f;
  static constexpr float kFadeInSeconds = 0.4f;

  // Remembers the screen and whether a tap closes it; stretches over the parent.
  void InitBG(UIBase* ui, bool clickClose);
  // Closes the screen when `clickClose` is set and the screen is still open.
  void OnClick();
  void OnPointerClick(engine::PointerEventData& data) override;

  bool ClickClose() const { return m_clickClose; }
  UIBase* Screen() const { return m_ui.Get(); }

 protected:
  void Start() override;

 private:
  engine::Handle<UIBase> m_ui;
  bool m_clickClose = false;
};

}  // namespace vornel
