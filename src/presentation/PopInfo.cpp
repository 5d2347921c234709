/*
 * Derives a text's position and opacity from the life it has left instead of accumulating them.
 * Setup passes an anchor point to Launch, which resets the life and start point and draws the
 * first state at once. OnUpdate then counts down and redraws through Animate until Remove ends the
 * item.
 */
#include "presentation/PopInfo.h"

#include <algorithm>

#include "engine/services/Random.h"
#include "engine/services/Time.h"
#include "engine/ui/Text.h"
#include "ui/core/UIManager.h"

namespace vornel {

void PopInfo::Awake() {
  UIManager::SetTextFont(&GetGameObject());
}

engine::Text* PopInfo::InfoText() {
  return infoTxt.Get(GetGameObject());
}

void PopInfo::Setup(engine::RectTransform* parent, engine::GameObject* bindTrans,
                    const std::string& msg) {
  BattleInfoBase::Setup(parent, bindTrans, msg);
  Launch(AnchorInParent(), msg);
}

void PopInfo::Launch(engine::Vec2 anchorInParent, const std::string& msg) {
  m_lifeTime = Life;
  if (engine::Text* text = InfoText()) text->SetText(msg);
  const float r1 = engine::Random::Range(-Jitter, Jitter);
  const float r2 = engine::Random::Range(-Jitter, Jitter);
  m_startPos = {anchorInParent.x + r1, anchorInParent.y + r2 + Lift};
  Animate();
}

void PopInfo::OnUpdate() {
  m_lifeTime -= engine::Time::DeltaTime();
  if (m_lifeTime <= 0.0f) {
    Remove();
    return;
  }
  Animate();
}

void PopInfo::Animate() {
  const float elapsed = Life - m_lifeTime;
  // With the defaults, 0.25 s in gives risen 0.5, so 40 pixels up; at 0.7 s half the opacity is
  // gone and from 0.9 s the text is invisible, though it lives on to 2 s. A zero duration jumps to
  // the end state instead of dividing by zero.
  const float risen = riseTime > 0.0f ? std::clamp(elapsed / riseTime, 0.0f, 1.0f) : 1.0f;
  PlaceAt({m_startPos.x, m_startPos.y + rise * risen});
  const float faded = fadeTime > 0.0f ? std::clamp((elapsed - fadeStart) / fadeTime, 0.0f, 1.0f)
                                      : (elapsed >= fadeStart ? 1.0f : 0.0f);
  const float alpha = 1.0f - faded;
  // The launch frame writes even an unchanged alpha, so the component agrees with m_alpha from the
  // start.
  if (alpha != m_alpha || elapsed == 0.0f) {
    m_alpha = alpha;
    if (engine::Text* text = InfoText()) text->SetAlpha(alpha);
  }
}

void PopInfo::Deserialize(const nlohmann::ordered_json& fields,
                          const engine::FieldContext& context) {
  infoTxt.Read(fields, "infoTxt", context);
  engine::ReadField(fields, "rise", rise, context);
  engine::ReadField(fields, "riseTime", riseTime, context);
  engine::ReadField(fields, "fadeStart", fadeStart, context);
  engine::ReadField(fields, "fadeTime", fadeTime, context);
}

}  // namespace vornel
