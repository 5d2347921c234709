/*
 * Adds the level text and two experience sliders to the health bar. SetExpPerc moves the front
 * slider at once and UpdateExp draws the late one after it, as UpdateFollow does for health but
 * without a hold. A frame should go through either Tick or OnUpdate, since both advance the
 * trailing bars.
 */
#include "presentation/HPBarInfoPlayer.h"

#include <algorithm>
#include <string>

#include "engine/services/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace vornel {

void HPBarInfoPlayer::Init(int level, int levelPercTh) {
  ShowStun(false);
  m_hpValue = 1.0f;
  SetSlider(hpSlider.Get(GetGameObject()), 1.0f);
  SetSlider(followSlider.Get(GetGameObject()), 1.0f);
  SetSlider(poiseSlider.Get(GetGameObject()), 0.0f);
  SetLevel(level);
  // Thousandths become a fraction: 250 fills a quarter of the bar. The late slider is not set here
  // and glides from wherever it stands.
  SetExpPerc(static_cast<float>(levelPercTh) / 1000.0f);
}

void HPBarInfoPlayer::Tick(float deltaTime) {
  UpdateFollow(deltaTime);
  UpdateExp(deltaTime);
}

void HPBarInfoPlayer::OnUpdate() {
  HPBarInfo::OnUpdate();
  UpdateExp(engine::Time::DeltaTime());
}

void HPBarInfoPlayer::UpdateExp(float deltaTime) {
  engine::Slider* late = ExpBarLate.Get(GetGameObject());
  if (late == nullptr) return;
  const float from = late->Value();
  const float to = SliderValue(ExpBar.Get(GetGameObject()));
  // At speed 4 and a 0.05 s frame it covers 0.2 of the gap, so from 0 towards 0.5 it reaches 0.1.
  // When the front slider drops, the late one slides back the same way.
  late->SetValue(from + (to - from) * std::clamp(ExpBarSpeed * deltaTime, 0.0f, 1.0f), false);
}

void HPBarInfoPlayer::SetExpPerc(float perc) {
  SetSlider(ExpBar.Get(GetGameObject()), perc);
}

void HPBarInfoPlayer::SetLevel(int lv) {
  if (engine::Text* text = Level.Get(GetGameObject())) text->SetText(std::to_string(lv));
}

float HPBarInfoPlayer::ExpFill() {
  return SliderValue(ExpBar.Get(GetGameObject()));
}

float HPBarInfoPlayer::ExpLateFill() {
  return SliderValue(ExpBarLate.Get(GetGameObject()));
}

void HPBarInfoPlayer::Deserialize(const nlohmann::ordered_json& fields,
                                  const engine::FieldContext& context) {
  // The base reads the health, poise and stun widgets, which Init and Tick also use.
  HPBarInfo::Deserialize(fields, context);
  ExpBar.Read(fields, "ExpBar", context);
  ExpBarLate.Read(fields, "ExpBarLate", context);
  Level.Read(fields, "Level", context);
  engine::ReadField(fields, "ExpBarSpeed", ExpBarSpeed, context);
}

}  // namespace vornel
