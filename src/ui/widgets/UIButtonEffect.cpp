/*
 * Pointer events start scale tweens, and m_tween keeps the latest id so the next can stop it; 0
 * means none was started.
 */
#include "ui/widgets/UIButtonEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace vornel {

void UIButtonEffect::ScaleTo(float scale) {
  if (m_tween != 0) engine::Tweens::Kill(m_tween);
  m_tween =
      engine::Tweens::Scale(GetGameObject().GetTransform(), {scale, scale, 1.0f}, kDuration).Id();
}

void UIButtonEffect::OnPointerDown(engine::PointerEventData&) {
  auto* button = GetGameObject().GetComponent<engine::Button>();
  if (button == nullptr || !button->IsInteractable()) return;
  ScaleTo(kPressedScale);
}

void UIButtonEffect::OnPointerUp(engine::PointerEventData&) {
  // Runs without the interactable check, so a button disabled while pressed still grows back.
  ScaleTo(1.0f);
}

}  // namespace vornel
