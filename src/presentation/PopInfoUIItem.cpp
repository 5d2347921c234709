/*
 * Fills one line of the list and lets it time itself out, independently of the screen that made
 * it.
 */
#include "presentation/PopInfoUIItem.h"

#include "engine/services/Time.h"

namespace vornel {

void PopInfoUIItem::Setup(const std::string& str, const engine::Sprite* icon) {
  if (engine::Image* image = Icon()) {
    image->GetGameObject().SetActive(icon != nullptr);
    if (icon != nullptr) image->SetSprite(icon);
  }
  if (engine::Text* text = Str()) text->SetText(str);
}

void PopInfoUIItem::Update() {
  // Delay is both the template's setting and the running countdown, so a reader wanting the full
  // life must take it right after Setup, as PopInfoUI does.
  Delay -= engine::Time::DeltaTime();
  if (Delay < 0.0f) engine::Object::Destroy(&GetGameObject());
}

void PopInfoUIItem::Deserialize(const nlohmann::ordered_json& fields,
                                const engine::FieldContext& context) {
  engine::ReadField(fields, "Delay", Delay, context);
  m_icon.Read(fields, "Icon", context);
  m_str.Read(fields, "Str", context);
}

}  // namespace vornel
