#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/BattleInfoBase.h"
#include "presentation/ComponentRef.h"


namespace vornel {

// A life bar: health, a trailing health bar that holds for a moment after a hit and then
// catches up, the poise bar (fills as poise is lost), the enemy's attack wind-up and the stun
// marker with its countdown. As a floating item it follows its anchor and never leaves the
// screen sideways.
class HPBarInfo : public BattleInfoBase {
 public:
  static constexpr float HitHold = 0.2f;        // seconds the trailing bar waits
  static constexpr float HitThreshold = 0.95f;  // health fraction at or below which a hit shows
  static constexpr float HitShake = 6.0f;       // pixels

  float m_hpValue = 1.0f;
  float m_waitTime = HitHold;
  float cacheSpeed = 4.0f;

  // Base set-up, then at the anchor's screen position: stun marker hidden, full health,
  // trailing and poise bars empty.
  void Setup(engine::RectTransform* parent, engine::GameObject* bindTrans,
             const std::string& msg) override;
  // Health `curValue` of `maxValue` (a full bar when that is not a number). Starts the
  // trailing bar's hold unless one is running; at or below 95 % triggers the hit animation.
  virtual void SetHP(int curValue, int maxValue);
  // The poise bar shows the fraction lost: 1 - cur / max (0 when that is not a number).
  void SetPoise(int curValue, int maxValue);
  void SetName(const std::string& name);
  void SetAttackState(float perc);
  void SetStunState(float perc);
  void ShowStun(bool on);
  // Reposition, then the trailing bar (frame time).
  void OnUpdate() override;
  // The trailing bar only: hold, then follow health.
  void UpdateFollow(float deltaTime);
  // Keeps the bar inside the parent rectangle sideways (not vertically).
  void Reposition();

  // Current values, for tests and the screen.
  float HpFill();
  float FollowFill();
  float PoiseFill();
  std::string HpCountText();
  bool StunShown();

  engine::Slider* HpSlider() { return hpSlider.Get(GetGameObject()); }
  engine::Slider* PoiseSlider() { return poiseSlider.Get(GetGameObject()); }

  void Deserialize(const nlohmann::ordered_json& fields,
                   const engine::FieldContext& context) override;

 protected:
  static void SetSlider(engine::Slider* slider, float value);
  static float SliderValue(engine::Slider* slider);

  ComponentRef<engine::Slider> hpSlider;
  ComponentRef<engine::Slider> followSlider;
  ComponentRef<engine::Slider> poiseSlider;
  ComponentRef<engine::Slider> AttackSlider;
  ComponentRef<engine::Slider> StunSlider;
  ComponentRef<engine::Text> Name;
  ComponentRef<engine::Text> HpCount;
  ComponentRef<engine::Transform> StunObj;
  ComponentRef<engine::Animator> Animator;
  ComponentRef<engine::Animator> FloatAnim;
};

}  // namespace vornel
