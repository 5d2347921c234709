/*
 * Adds a click event beside the long press, relying on the base class to keep its long-press flag
 * after the release.
 */
#include "ui/widgets/LongTouchOrClickButton.h"

namespace vornel {

void LongTouchOrClickButton::AddClickListener(std::function<void()> action) {
  m_click.AddListener(std::move(action));
}

void LongTouchOrClickButton::RemoveAllClickListeners() {
  m_click.RemoveAllListeners();
}

void LongTouchOrClickButton::OnPointerClick(engine::PointerEventData&) {
  if (!IsInteractable() || LongPressed()) return;
  m_click.Invoke();
}

}  // namespace vornel
