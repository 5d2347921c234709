#pragma once

#include <string>

#include "engine/scene/Math.h"
#include "engine/ui/Text.h"
#include "presentation/BattleInfoBase.h"
#include "presentation/ComponentRef.h"


namespace vornel {

// A floating text (damage, miss, gold) shown at its anchor's screen position for two
// seconds. It rises and fades early in its life; the template sets how far and how fast.
class PopInfo : public BattleInfoBase {
 public:
  static constexpr float Life = 2.0f;
  static constexpr float Jitter = 10.0f;  // each axis, pixels
  static constexpr float Lift = 50.0f;    // pixels above the anchor

  float m_lifeTime = Life;
  // Pixels risen over riseTime seconds; the fade starts at fadeStart and takes fadeTime.
  float rise = 80.0f;
  float riseTime = 0.5f;
  float fadeStart = 0.5f;
  float fadeTime = 0.4f;

  // The interface font on the text.
  void Awake() override;
  // Shows `msg` at the anchor's screen position plus (r1, r2 + 50), r1 and r2 uniform in
  // [-10, 10], with two seconds to live.
  void Setup(engine::RectTransform* parent, engine::GameObject* bindTrans,
             const std::string& msg) override;
  // Counts the life down (frame time) and removes the item when it runs out.
  void OnUpdate() override;

  engine::Text* InfoText();
  engine::Vec2 StartPos() const { return m_startPos; }

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  // Places the text at `anchorInParent` plus the jitter and lift, full life.
  void Launch(engine::Vec2 anchorInParent, const std::string& msg);

 private:
  void Animate();

  ComponentRef<engine::Text> infoTxt;
  engine::Vec2 m_startPos;
  float m_alpha = 1.0f;
};

}  // namespace vornel
