/*
 * Puts the text selected by textID on a label and sets it again at each TextManager refresh.
 * Deserialize reads the id and the label reference, OnEnable fills the label and subscribes, and
 * OnDisable unsubscribes.
 */
#include "ui/core/UITextBinder.h"

#include "data/text/TextManager.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "ui/core/UIUtils.h"

namespace vornel {

// The label referenced by the prefab comes first; a Text on the binder's own object is the
// fallback.
engine::Text* UITextBinder::Label() const {
  auto* self = const_cast<UITextBinder*>(this);
  if (engine::Text* label =
          UIUtils::ResolveText(GetGameObject(), self->m_textObject, self->m_pendingText))
    return label;
  return GetComponent<engine::Text>();
}

void UITextBinder::SetText() {
  engine::Text* label = Label();
  if (label == nullptr) {
    engine::Log::Warn("UITextBinder on {}: no Text to show text {}", GetGameObject().Name(),
                      textID);
    return;
  }
  label->SetText(TextManager::GetMitiLineText(textID));
}

void UITextBinder::OnEnable() {
  SetText();
  if (m_listener == 0) {
    // The listener holds a handle, so a refresh after the binder is destroyed does nothing.
    engine::Handle<UITextBinder> self(this);
    m_listener = TextManager::AddRefreshListener([self] {
      if (UITextBinder* binder = self.Get()) binder->SetText();
    });
  }
}

void UITextBinder::OnDisable() {
  if (m_listener != 0) TextManager::RemoveRefreshListener(m_listener);
  m_listener = 0;
}

void UITextBinder::Deserialize(const nlohmann::ordered_json& fields,
                               const engine::FieldContext& context) {
  engine::ReadField(fields, "textID", textID, context);
  m_textObject = engine::ReadObjectRefField(fields, "text", context, m_pendingText);
}

}  // namespace vornel
