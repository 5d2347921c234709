#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Image;
}

namespace vornel {

// An on/off switch: a knob (`handler`) that sits at `rightPos` when on and `leftPos` when off
// (anchored positions), and an "off" image (`closeImg`) shown while off. A click slides the
// knob across in 0.1 s; when it arrives the state flips, the off image fades in (turning off)
// or out (turning on) over 0.1 s, and onValueChanged gets the new state. Clicks while the knob
// slides are ignored.
class SliderButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  static constexpr float kMoveTime = 0.1f;
  static constexpr float kFadeTime = 0.1f;

  engine::Vec2 leftPos;
  engine::Vec2 rightPos;
  engine::UiEvent<bool> onValueChanged;

  bool IsOn() const { return m_on; }
  // Places the knob and shows or hides the off image at once; no event.
  void SetIsOn(bool on);
  bool IsMoving() const { return m_moving; }

  engine::GameObject* Handler() const;
  engine::Image* CloseImg() const;

  void OnPointerClick(engine::PointerEventData& data) override;
  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  void Start() override;

 private:
  void Arrived();
  void FadeCloseImg(bool turningOff);

  bool m_on = false;
  bool m_moving = false;
  mutable engine::Handle<engine::GameObject> m_handler;
  mutable std::string m_handlerName;
  mutable engine::Handle<engine::GameObject> m_closeImg;
  mutable std::string m_closeImgName;
};

}  // namespace vornel
