/*
 * Shows one tip text and counts its lifetime down each frame in unscaled time, destroying the
 * tip's whole object once the count drops below zero.
 */
#include "ui/core/TipMessageUI.h"

#include "engine/services/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "ui/core/UIUtils.h"

namespace vornel {

engine::Text* TipMessageUI::msgTxt() const {
  // ResolveText is handed the stored handle and pending path as non-const members, which this
  // const getter could not pass otherwise.
  auto* self = const_cast<TipMessageUI*>(this);
  if (engine::Text* label =
          UIUtils::ResolveText(GetGameObject(), self->m_msgObject, self->m_pendingMsg))
    return label;
  return GetGameObject().GetComponentInChildren<engine::Text>(true);
}

void TipMessageUI::SetText(const std::string& text) {
  if (engine::Text* label = msgTxt()) label->SetText(text);
}

void TipMessageUI::Update() {
  m_lifeTime -= engine::Time::UnscaledDeltaTime();
  if (m_lifeTime < 0.0f) engine::Object::Destroy(&GetGameObject());
}

void TipMessageUI::Deserialize(const nlohmann::ordered_json& fields,
                               const engine::FieldContext& context) {
  engine::ReadField(fields, "m_lifeTime", m_lifeTime, context);
  m_msgObject = engine::ReadObjectRefField(fields, "msgTxt", context, m_pendingMsg);
}

}  // namespace vornel
