/*
 * The flag, the knob and the off image change along two paths. SetIsOn applies a state at once; a
 * click starts a slide whose completion calls Arrived, which flips the flag, starts the fade and
 * raises the event. Until then m_on holds the old state, so the slide aims at the opposite side.
 */
#include "ui/widgets/SliderButton.h"

#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFields.h"

namespace vornel {

engine::GameObject* SliderButton::Handler() const {
  return engine::ResolveObjectRef(GetGameObject(), m_handler, m_handlerName);
}

engine::Image* SliderButton::CloseImg() const {
  engine::GameObject* o = engine::ResolveObjectRef(GetGameObject(), m_closeImg, m_closeImgName);
  return o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
}

void SliderButton::Start() {
  SetIsOn(m_on);
}

void SliderButton::SetIsOn(bool on) {
  m_on = on;
  if (engine::GameObject* knob = Handler()) {
    // A slide left running would go on moving the knob and then flip the new state in Arrived, so
    // it is stopped before the knob is placed.
    engine::Tweens::KillAll(knob->GetTransform());
    if (engine::RectTransform* rt = knob->GetRectTransform())
      rt->SetAnchoredPosition(on ? rightPos : leftPos);
  }
  m_moving = false;
  if (engine::Image* img = CloseImg()) {
    engine::Tweens::KillAll(*img);
    // Full white also restores the alpha that an interrupted fade left below 1.
    img->SetColor(engine::Color::White());
    img->GetGameObject().SetActive(!on);
  }
}

void SliderButton::OnPointerClick(engine::PointerEventData&) {
  if (m_moving) return;
  engine::GameObject* knob = Handler();
  engine::RectTransform* rt = knob != nullptr ? knob->GetRectTransform() : nullptr;
  // With no knob to slide, the click flips the state immediately.
  if (rt == nullptr) {
    Arrived();
    return;
  }
  m_moving = true;
  // The callback holds a handle, not a raw pointer, and does nothing if the button is gone when
  // the slide ends.
  engine::Handle<SliderButton> self(this);
  engine::Tweens::AnchorPos(*rt, m_on ? leftPos : rightPos, kMoveTime).OnComplete([self] {
    if (SliderButton* button = self.Get()) button->Arrived();
  });
}

void SliderButton::Arrived() {
  m_moving = false;
  // Flipped before the event, so a listener that asks IsOn() gets the same state it was passed.
  m_on = !m_on;
  FadeCloseImg(!m_on);
  onValueChanged.Invoke(m_on);
}

void SliderButton::FadeCloseImg(bool turningOff) {
  engine::Image* img = CloseImg();
  if (img == nullptr) return;
  // Both fades drive the same alpha, so an earlier one must stop before this one starts.
  engine::Tweens::KillAll(*img);
  engine::Handle<engine::Image> handle(img);
  auto get = [handle] { return handle.Get() ? handle.Get()->GetColor().a : 0.0f; };
  auto set = [handle](float a) {
    if (engine::Image* i = handle.Get()) i->SetAlpha(a);
  };
  // SetIsOn(true) leaves the image's object inactive, and a fade in would not be seen without
  // this.
  img->GetGameObject().SetActive(true);
  if (turningOff) {
    img->SetColor(engine::Color::White().WithAlpha(0.0f));
    engine::Tweens::Fade(*img, get, set, 1.0f, kFadeTime);
  } else {
    img->SetColor(engine::Color::White());
    // Faded out it stays in place, transparent, ready for the next fade in.
    engine::Tweens::Fade(*img, get, set, 0.0f, kFadeTime).OnComplete([handle] {
      if (engine::Image* i = handle.Get()) i->GetGameObject().SetActive(true);
    });
  }
}

void SliderButton::Deserialize(const nlohmann::ordered_json& fields,
                               const engine::FieldContext& context) {
  m_handler = engine::ReadObjectRefField(fields, "handler", context, m_handlerName);
  m_closeImg = engine::ReadObjectRefField(fields, "closeImg", context, m_closeImgName);
  engine::ReadVec2Field(fields, "leftPos", leftPos, context);
  engine::ReadVec2Field(fields, "rightPos", rightPos, context);
  // Only the flag is stored here; Start applies it through SetIsOn, without an event.
  engine::ReadField(fields, "isOn", m_on, context);
}

}  // namespace vornel
